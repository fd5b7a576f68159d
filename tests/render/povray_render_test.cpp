/*
 * Renders small scenes through renderPicture and renderFrames and checks the pictures, the
 * reported progress, the errors and what stays in the folder afterwards. The fixture gives each
 * test a temporary folder and an observer that records progress and can ask for a cancel. Some
 * tests leave the choice of program alone and look at the PNG it produces. Others point
 * VELLOMAR_POVRAY at a shell script written into the folder, to control how the program behaves or
 * to log how it was called. That variable belongs to the whole process, so the fixture clears it
 * after each test.
 */
#include "render/povray_render.h"
#include "render/render_error.h"

#include "support/png_size.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace vellomar::render {
namespace {

namespace fs = std::filesystem;
using testing::pngSize;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The sphere's place depends on frame_number, so frames of one animation differ: frame 1 puts it
// at x = -1, frame 3 at x = 1. Tests that compare two frames' files rely on this.
const char* const kScene = "#version 3.7;\n"
                           "global_settings { assumed_gamma 1.0 }\n"
                           "camera { location <0, 1, -4> look_at <0, 0, 0> }\n"
                           "light_source { <2, 4, -3> color rgb 1 }\n"
                           "sphere { <frame_number - 2, 0, 0>, 1 pigment { color rgb <1, 0.3, 0.2> } }\n";

// Keeps each progress report in order, so that a test can look at the last one or search through
// all of them.
class RecordingObserver : public RenderObserver {
public:
    // Filled together with phases: the same index in both belongs to one report.
    std::vector<double> fractions;
    std::vector<std::string> phases;
    bool cancelOnceRendering = false;

    void renderProgress(double fraction, std::string_view phase) override {
        fractions.push_back(fraction);
        // The view is copied into a string, since it need not stay valid after the call.
        phases.emplace_back(phase);
    }
    // Asks for the cancel only after a fraction above zero has been reported, so the render is
    // under way by then. The check for empty must come first, because back() on an empty vector is
    // undefined.
    bool cancelRequested() override { return cancelOnceRendering && !fractions.empty() && fractions.back() > 0; }
};

// The files POV-Ray wrote into a temporary name and left there.
std::vector<std::string> leftovers(const TempDir& dir) {
    std::vector<std::string> found;
    // Looks at the folder itself and not into its subfolders. A test's own files must not have
    // "-part" in their names, or they would count as leftovers.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().find("-part") != std::string::npos) found.push_back(entry.path().string());
    return found;
}

class PovrayRender : public ::testing::Test {
protected:
    // Without this, a later test in the same process would still be sent to the script of an
    // earlier one.
    void TearDown() override { ::unsetenv("VELLOMAR_POVRAY"); }
    TempDir dir;
    RecordingObserver observer;
};

TEST_F(PovrayRender, RendersAPictureBesideTheScene) {
    writeFile(dir.file("ball.pov"), kScene);
    // The empty output name asks for the default place: the scene's folder and name, with .png for
    // .pov.
    RenderResult result = renderPicture({dir.file("ball.pov"), "", {96, 72, true}}, observer);
    EXPECT_FALSE(result.cancelled);
    ASSERT_EQ(result.pictures, std::vector<std::string>{dir.file("ball.png")});
    EXPECT_EQ(pngSize(dir.file("ball.png")), std::make_pair(96, 72));
    // An assertion that ends the test, because back() below needs at least one report.
    ASSERT_FALSE(observer.fractions.empty());
    EXPECT_DOUBLE_EQ(observer.fractions.back(), 1.0);
    EXPECT_NE(std::find(observer.phases.begin(), observer.phases.end(), "Rendering"), observer.phases.end());
    EXPECT_TRUE(leftovers(dir).empty());
}

TEST_F(PovrayRender, WritesThePictureWhereItIsAsked) {
    writeFile(dir.file("ball.pov"), kScene);
    fs::create_directory(dir.path() / "pictures");
    RenderResult result = renderPicture({dir.file("ball.pov"), dir.file("pictures/b.png"), {32, 24, false}}, observer);
    EXPECT_EQ(pngSize(dir.file("pictures/b.png")), std::make_pair(32, 24));
    // The folder "none" does not exist, and the call has to fail instead of creating it.
    EXPECT_THROW(renderPicture({dir.file("ball.pov"), dir.file("none/b.png"), {32, 24, false}}, observer), RenderError);
}

TEST_F(PovrayRender, ParseErrorNamesFileAndLineAndKeepsTheEarlierPicture) {
    // The unknown identifier stands on the third line of the scene, which is the line the error
    // must name.
    writeFile(dir.file("bad.pov"), "#version 3.7;\nsphere { <0, 0, 0>, 1\n pigment { colour_of_nothing } }\n");
    writeFile(dir.file("bad.png"), "the earlier picture");
    try {
        renderPicture({dir.file("bad.pov"), "", {32, 24, false}}, observer);
        FAIL() << "no error";
    } catch (const RenderError& error) {
        EXPECT_EQ(error.kind(), RenderErrorKind::ParseError);
        EXPECT_EQ(error.file(), "bad.pov");
        EXPECT_EQ(error.line(), 3);
        EXPECT_NE(std::string(error.what()).find("bad.pov line 3: "), std::string::npos) << error.what();
    }
    EXPECT_EQ(readFile(dir.file("bad.png")), "the earlier picture");
    EXPECT_TRUE(leftovers(dir).empty());
}

TEST_F(PovrayRender, CancelStopsPovRayAndKeepsTheEarlierPicture) {
    writeFile(dir.file("ball.pov"), kScene);
    writeFile(dir.file("ball.png"), "the earlier picture");
    observer.cancelOnceRendering = true;
    // Twelve million pixels keep the render busy long enough for the cancel to arrive before it
    // ends.
    RenderResult result = renderPicture({dir.file("ball.pov"), "", {4000, 3000, true}}, observer);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.pictures.empty());
    EXPECT_EQ(readFile(dir.file("ball.png")), "the earlier picture");
    std::vector<std::string> left = leftovers(dir);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(left.empty()) << left.front();
}

// A POV-Ray that does not end on SIGTERM is killed; what it kept in /tmp goes with it.
TEST_F(PovrayRender, CancelRemovesTheRenderBufferOfAKilledPovRay) {
    // Asks for the cancel as soon as the script has written its pid file, by which time the script
    // ignores SIGTERM and its file in /tmp exists.
    struct CancelOnceStarted : RenderObserver {
        std::string pidFile;
        void renderProgress(double, std::string_view) override {}
        bool cancelRequested() override { return fs::exists(pidFile); }
    } cancelling;
    cancelling.pidFile = dir.file("pid");
    writeFile(dir.file("ball.pov"), kScene);
    // The ignored SIGTERM stays ignored across exec, and exec keeps the process number, so the
    // sleeping process is the one that /tmp/pov$$ is named after. The number is written under
    // another name and then moved, so that the pid file is complete once it can be seen.
    writeFile(dir.file("stubborn-povray"), "#!/bin/sh\ntrap '' TERM\n: > /tmp/pov$$\necho $$ > pid.tmp\n"
                                           "mv pid.tmp pid\nexec sleep 30\n");
    ::chmod(dir.file("stubborn-povray").c_str(), 0755);
    ::setenv("VELLOMAR_POVRAY", dir.file("stubborn-povray").c_str(), 1);
    EXPECT_TRUE(renderPicture({dir.file("ball.pov"), "", {32, 24, false}}, cancelling).cancelled);
    // Cuts the newline that echo wrote: a pid file of "4711\n" gives /tmp/pov4711.
    std::string buffer = "/tmp/pov" + readFile(dir.file("pid")).substr(0, readFile(dir.file("pid")).find('\n'));
    EXPECT_FALSE(fs::exists(buffer)) << buffer;
}

TEST_F(PovrayRender, RendersTheFramesOfAnAnimationSideBySide) {
    writeFile(dir.file("anim.pov"), kScene);
    // Mixes line ends, an empty line with a carriage return and blanks around "=", all of which
    // have to be accepted.
    writeFile(dir.file("anim.ini"), "Input_File_Name=anim.pov\n\r\nInitial_Frame = 1\nFinal_Frame = 3\n"
                                    "Initial_Clock = 0\nFinal_Clock = 1\r\n");
    RenderResult all = renderFrames({dir.file("anim.ini"), "", {48, 36, false}, std::nullopt, 2}, observer);
    // The list is in frame order, even though two frames run at once and may finish in either
    // order.
    EXPECT_EQ(all.pictures, (std::vector<std::string>{dir.file("anim1.png"), dir.file("anim2.png"), dir.file("anim3.png")}));
    for (const std::string& picture : all.pictures) EXPECT_EQ(pngSize(picture), std::make_pair(48, 36)) << picture;
    // Each frame is its own: the sphere moves.
    EXPECT_NE(readFile(dir.file("anim1.png")), readFile(dir.file("anim3.png")));
    EXPECT_EQ(observer.phases.back(), "3 of 3 frames done");
    EXPECT_TRUE(leftovers(dir).empty());

    fs::create_directory(dir.path() / "part");
    // The frame's number goes before the extension, so p.png becomes p2.png and p3.png for frames
    // 2 to 3.
    RenderResult part =
        renderFrames({dir.file("anim.ini"), dir.file("part/p.png"), {48, 36, false}, FrameRange{2, 3}, 0}, observer);
    EXPECT_EQ(part.pictures, (std::vector<std::string>{dir.file("part/p2.png"), dir.file("part/p3.png")}));
    // The settings end at frame 3, so a range up to 4 is refused.
    EXPECT_THROW(renderFrames({dir.file("anim.ini"), "", {48, 36, false}, FrameRange{2, 4}, 0}, observer), RenderError);
}

// A stand-in for POV-Ray that notes its arguments and how many of its kind run beside it (each
// holds a file in running/ for a while), then writes the picture named by its +O option, with
// the frame's number for a frame (of fewer than ten).
void writeCountingPovray(const TempDir& dir) {
    // The count is taken after the sleep, while the script's own file is still there, so it is at
    // least 1. With +SF2 and +Ox.png the script writes x2.png; without +SF the frame stays empty
    // and it writes x.png.
    writeFile(dir.file("counting-povray"), "#!/bin/sh\n"
                                           "echo \"$*\" >> calls\n"
                                           "mkdir -p running; : > running/$$; sleep 0.5\n"
                                           "ls running | wc -l >> counts; rm running/$$\n"
                                           "frame=\n"
                                           "for a in \"$@\"; do case $a in +SF*) frame=${a#+SF};; +O*) out=${a#+O};; esac; done\n"
                                           ": > \"${out%.png}$frame.png\"\n");
    ::chmod(dir.file("counting-povray").c_str(), 0755);
    ::setenv("VELLOMAR_POVRAY", dir.file("counting-povray").c_str(), 1);
}

int mostAtOnce(const TempDir& dir) {
    std::istringstream counts(readFile(dir.file("counts")));
    int most = 0;
    // Reading skips the blanks that wc may put before a number and stops at the end of the file.
    for (int count; counts >> count;) most = std::max(most, count);
    return most;
}

// The frames run as many single-threaded POV-Rays at once as asked, by default three for each
// processor; one picture gets POV-Ray's threads for the processors granted.
TEST_F(PovrayRender, RunsAsManyPovRaysAtOnceAsAsked) {
    writeFile(dir.file("anim.pov"), kScene);
    // Seven frames for three jobs, so there are enough frames to fill all three places at once.
    writeFile(dir.file("anim.ini"), "Input_File_Name=anim.pov\nInitial_Frame = 1\nFinal_Frame = 7\n");
    writeCountingPovray(dir);
    RenderResult result = renderFrames({dir.file("anim.ini"), "", {32, 24, false}, std::nullopt, 3}, observer);
    EXPECT_EQ(result.pictures.size(), 7u);
    EXPECT_EQ(mostAtOnce(dir), 3);
    // The blanks on both sides keep +WT1 from matching an option such as +WT12.
    EXPECT_NE(readFile(dir.file("calls")).find(" +WT1 "), std::string::npos) << readFile(dir.file("calls"));
    // Three for each processor, fewer when the memory would not hold them, and never none.
    EXPECT_EQ(defaultFrameJobs(), 3 * processorCount());
    // The argument is the memory in bytes that one job needs: 1 MiB does not lower the number,
    // while 2^62 bytes exceed any machine's memory and leave a single job.
    EXPECT_EQ(defaultFrameJobs(1 << 20), 3 * processorCount());
    EXPECT_EQ(defaultFrameJobs(uint64_t{1} << 62), 1);
    // 32 MiB plus four times the size of the scene file.
    EXPECT_EQ(frameMemoryBound(dir.file("anim.pov")), (32u << 20) + 4 * fs::file_size(dir.file("anim.pov")));

    // The script appends to this file, so the calls made for the frames must go before the single
    // picture's call is looked at.
    fs::remove(dir.file("calls"));
    renderPicture({dir.file("anim.pov"), "", {32, 24, false}}, observer);
    EXPECT_NE(readFile(dir.file("calls")).find(" +WT" + std::to_string(processorCount()) + " "), std::string::npos)
        << readFile(dir.file("calls"));
}

// Names that POV-Ray cannot take in an option as they are, or cannot open at all (a byte outside
// ASCII): the scene reaches it all the same, the picture takes the scene's name, and a parse error
// names the scene by its own name.
TEST_F(PovrayRender, RendersScenesOfAnyName) {
    // The literal is split after \xBC because the "c" that follows would otherwise be read as part
    // of the hex escape.
    for (const std::string& stem : std::vector<std::string>{"My House", "it's", "a;b", "a=b", "a#b", "a$(x)", "a\\b", "a\"b", "it's \"q\"",
                             "K\xC3\xBC" "che", " lead", "-dash", std::string(200, 'n')}) {
        SCOPED_TRACE(stem);
        writeFile(dir.file(stem + ".pov"), kScene);
        RenderResult result = renderPicture({dir.file(stem + ".pov"), "", {32, 24, false}}, observer);
        ASSERT_EQ(result.pictures, std::vector<std::string>{dir.file(stem + ".png")});
        EXPECT_EQ(pngSize(dir.file(stem + ".png")), std::make_pair(32, 24));

        writeFile(dir.file(stem + " bad.pov"), "#version 3.7;\nsphere { 0, 1 pigment { colour_of_nothing } }\n");
        try {
            renderPicture({dir.file(stem + " bad.pov"), "", {32, 24, false}}, observer);
            // Records the failure and goes on, so that the remaining names are still tried.
            ADD_FAILURE() << "no error";
        } catch (const RenderError& error) {
            EXPECT_EQ(error.file(), stem + " bad.pov");
            EXPECT_EQ(error.line(), 2);
        }
    }
    EXPECT_TRUE(leftovers(dir).empty());
}

// The settings file names the scene; its frames are rendered whatever the names.
TEST_F(PovrayRender, RendersTheFramesOfScenesOfAnyName) {
    for (const std::string& stem : std::vector<std::string>{"My House", "a\"b", "K\xC3\xBC" "che"}) {
        SCOPED_TRACE(stem);
        writeFile(dir.file(stem + ".pov"), kScene);
        // A name that holds a double quote is put in single quotes, as in 'a"b.pov'; the others go
        // in double quotes.
        std::string quoted = stem.find('"') == stem.npos ? "\"" + stem + ".pov\"" : "'" + stem + ".pov'";
        writeFile(dir.file(stem + ".ini"), "Input_File_Name=" + quoted + "\n\r\nInitial_Frame = 1\nFinal_Frame = 2\n"
                                           "Initial_Clock = 0\nFinal_Clock = 1\r\n");
        RenderResult result = renderFrames({dir.file(stem + ".ini"), "", {32, 24, false}, std::nullopt, 2}, observer);
        EXPECT_EQ(result.pictures, (std::vector<std::string>{dir.file(stem + "1.png"), dir.file(stem + "2.png")}));
        EXPECT_NE(readFile(dir.file(stem + "1.png")), readFile(dir.file(stem + "2.png")));
    }
    // Settings that name no scene leave nothing to render, which has to be reported as an error.
    writeFile(dir.file("none.ini"), "Initial_Frame = 1\nFinal_Frame = 2\n");
    EXPECT_THROW(renderFrames({dir.file("none.ini"), "", {32, 24, false}, std::nullopt, 2}, observer), RenderError);
    EXPECT_TRUE(leftovers(dir).empty());
}

TEST_F(PovrayRender, MissingOrFailingProgramIsAnError) {
    writeFile(dir.file("ball.pov"), kScene);
    ::setenv("VELLOMAR_POVRAY", dir.file("no-povray").c_str(), 1);
    try {
        renderPicture({dir.file("ball.pov"), "", {32, 24, false}}, observer);
        FAIL() << "no error";
    } catch (const RenderError& error) {
        EXPECT_EQ(error.kind(), RenderErrorKind::ProgramMissing);
        EXPECT_NE(std::string(error.what()).find("POV-Ray is not installed"), std::string::npos) << error.what();
    }

    // Each script fails in its own way: a non-zero exit status with text on stderr, status 0 with
    // text on stdout but no picture, and death by a signal. The message must carry the program's
    // text from either stream, or the signal's number.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"echo 'Error: out of memory' >&2\nexit 3\n", "POV-Ray failed (exit status 3): Error: out of memory"},
        {"echo 'POV-Ray finished'\n", "POV-Ray failed (exit status 0): POV-Ray finished"}, // no picture written
        {"kill -9 $$\n", "POV-Ray was ended by signal 9"},
    };
    for (const auto& c : cases) {
        writeFile(dir.file("fake-povray"), std::string("#!/bin/sh\n") + c.script);
        ::chmod(dir.file("fake-povray").c_str(), 0755);
        ::setenv("VELLOMAR_POVRAY", dir.file("fake-povray").c_str(), 1);
        try {
            renderPicture({dir.file("ball.pov"), "", {32, 24, false}}, observer);
            ADD_FAILURE() << "no error: " << c.script;
        } catch (const RenderError& error) {
            EXPECT_EQ(error.kind(), RenderErrorKind::Failed);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace vellomar::render
