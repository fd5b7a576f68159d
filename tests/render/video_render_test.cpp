// Videos of rendered frames with the real ffmpeg (Debian's, with libx264), counted with ffprobe.
#include "render/frames_video.h"
#include "render/render_error.h"

#include "output/camera_drawings.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

// "64,48,3": the video's width, height and frames as ffprobe counts them.
std::string videoShape(const std::string& video) {
    // -count_frames has ffprobe decode the stream, so nb_read_frames is the number of pictures
    // really in it and not a figure from the file's header. csv=p=0 drops the section name and
    // leaves the bare values, joined by commas.
    ProcessResult probe = runProcess({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                      "-show_entries", "stream=width,height,nb_read_frames", "-of", "csv=p=0", video});
    // The line end has to go for the exact comparisons below. A probe that prints nothing gives an
    // empty shape, which matches no expected one.
    std::string shape = probe.out;
    while (!shape.empty() && (shape.back() == '\n' || shape.back() == '\r')) shape.pop_back();
    return shape;
}

// A wall and a camera flying past it through three points: an animation of three frames.
std::string threeFrames() {
    // An upright square, 2 by 2, in the plane y = 0: corners (0,0,0), (2,0,0), (2,0,2) and
    // (0,0,2).
    Lines wall{"  0", "3DFACE", "  8", "CAMERA", " 10", "0", " 20", "0", " 30", "0", " 11", "2", " 21", "0", " 31", "0",
               " 12", "2", " 22", "0", " 32", "2", " 13", "0", " 23", "0", " 33", "2"};
    return drawing({wall, cameraEntity({"-6", "-8", "4", "0", "0", "0", "0", "0", "1", "50"}), targetPoint({"0", "0", "1"}),
                    pathPolyline("cpath", "3", {{"-6", "-8", "4"}, {"-4", "-9", "4"}, {"-2", "-10", "4"}})});
}

TEST(FramesVideo, HandsFfmpegTheFramesAsFilesWhateverTheirNames) {
    // Frames 5 to 8 are four files, and 120 frames in all need three digits, so the first is
    // fly005.png. The % of the folder must be doubled, since image2 reads the whole path as a
    // pattern.
    render::VideoRequest request{"/srv/100% shots/fly.png", {5, 8}, 120, "/srv/out/fly.mp4"};
    std::vector<std::string> arguments = render::videoArguments(request, "/srv/out/.part.mp4");
    // The bar after each argument shows where it ends: the space in "100% shots" must not split
    // the path in two.
    std::string joined;
    for (const std::string& argument : arguments) joined += argument + "|";
    EXPECT_NE(joined.find("|-framerate|24|-start_number|5|-f|image2|-i|file:/srv/100%% shots/fly%03d.png|-frames:v|4|"),
              std::string::npos)
        << joined;
    // The output is the path given as second argument, not the request's own /srv/out/fly.mp4.
    EXPECT_TRUE(joined.ends_with("|-c:v|libx264|-pix_fmt|yuv420p|-movflags|+faststart|-f|mp4|file:/srv/out/.part.mp4|"))
        << joined;
}

TEST(FramesVideo, TheCommandLineMakesAVideoOfTheFramesItRendered) {
    TempDir dir;
    writeFile(dir.file("fly.dxf"), threeFrames());
    // 65 x 49: an odd size, which H.264 takes padded by a pixel.
    ProcessResult result = runCli({"fly.dxf", "--frames", "--size", "65x49", "--video", "fly movie.mp4"}, dir.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.ends_with("Rendered 3 frames: fly1.png ... fly3.png\nVideo: fly movie.mp4\n")) << result.out;
    // yuv420p halves the colour planes both ways, so width and height have to be even: 65 becomes
    // 66 and 49 becomes 50.
    EXPECT_EQ(videoShape(dir.file("fly movie.mp4")), "66,50,3");
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vellomar-")) << entry.path();

    // Frames 2 to 3 alone.
    result = runCli({"fly.dxf", "--frames", "2-3", "--size", "64x48", "--video", "part.mp4"}, dir.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Both ends of 2-3 count, which makes two frames; 64x48 is even already and gets no padding.
    EXPECT_EQ(videoShape(dir.file("part.mp4")), "64,48,2");
}

TEST(FramesVideo, SaysWhyNoVideoIsMade) {
    TempDir dir;
    writeFile(dir.file("fly.dxf"), threeFrames());
    // Without ffmpeg nothing is converted.
    setenv("VELLOMAR_FFMPEG", "no-such-ffmpeg", 1);
    ProcessResult result = runCli({"fly.dxf", "--frames", "--video", "fly.mp4"}, dir.path().string());
    // The variable belongs to the whole test process, so it must go before the runs below.
    unsetenv("VELLOMAR_FFMPEG");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("ffmpeg is not installed: there is no program \"no-such-ffmpeg\" to make the video with"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir.file("fly.pov")));

    // A wrong command line ends with 2, where the missing program above ended with 1.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } usage[] = {
        {{"fly.dxf", "--frames", "--video", "fly.avi"}, "--video fly.avi: give a file name ending in .mp4"},
        {{"fly.dxf", "--render", "--video", "fly.mp4"}, "--video makes a video of the frames of an animation: add --frames"},
        {{"fly.dxf", "--frames", "--video", "no/fly.mp4"}, "the folder no of the video no/fly.mp4 does not exist"},
    };
    for (const auto& c : usage) {
        result = runCli(c.args, dir.path().string());
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }

    // A frame that is not there: the earlier video stays.
    writeFile(dir.file("old.mp4"), "earlier");
    try {
        // Frames 1 to 2 of 2 need one digit, so the first file looked for is none1.png.
        render::makeVideo({dir.file("none.png"), {1, 2}, 2, dir.file("old.mp4")});
        ADD_FAILURE() << "no error";
    } catch (const render::RenderError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot make the video " + dir.file("old.mp4") + ": frame 1 (" +
                                                 dir.file("none1.png") + ") is not there");
    }
    EXPECT_EQ(readFile(dir.file("old.mp4")), "earlier");
}

} // namespace
} // namespace vellomar::testing
