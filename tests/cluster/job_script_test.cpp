#include "cluster/job_script.h"

#include "cluster/stand_ins.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar::cluster {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::readFile;
using testing::ScopedVariable;
using testing::TempDir;

TEST(JobScript, QuotesWordsForTheShell) {
    const struct {
        const char* word;
        // Words of plain characters stay bare and others go into single quotes. A single quote
        // cannot stand inside those, so it's is closed after "it", given an escaped quote, and
        // opened again. An empty word needs '' or it would vanish from the command.
        const char* quoted;
    } cases[] = {
        {"flyby.ini", "flyby.ini"},
        {"/srv/render/shots-2/a_b+c@d:e,f=g%h", "/srv/render/shots-2/a_b+c@d:e,f=g%h"},
        {"", "''"},
        {"my scene", "'my scene'"},
        {"it's", "'it'\\''s'"},
        {"$(rm -rf ~)", "'$(rm -rf ~)'"},
        {"a\nb", "'a\nb'"},
        {"*", "'*'"},
    };
    for (const auto& c : cases) EXPECT_EQ(shellQuoted(c.word), c.quoted) << c.word;
}

JobScript twoTasks(const std::string& folder) {
    // The last frame is 12, so frame numbers have two digits. Task 1 renders frames 3 and 4, task
    // 2 frames 5 and 6.
    return {folder, "fly.ini", "fly", 12, "povray", {"+W64", "+H48", "-D", "+FN", "+A0.3"}, {{1, {3, 4}}, {2, {5, 6}}}};
}

TEST(JobScript, NamesItsSceneAndGivesEachTaskItsFrames) {
    std::string text = jobScriptText(twoTasks("/srv/my shots"));
    EXPECT_TRUE(text.starts_with("#!/bin/sh\n"));
    // Where a text begins and ends with a line break, the whole line must match, so extra words on
    // it would fail the test.
    for (const char* line : {"\nscene='/srv/my shots'\n", "\nsettings=fly.ini\n", "\nstem=fly\n", "\npovray=povray\n",
                             "\nthreads=${SLURM_CPUS_PER_TASK:-1}\n", "\ncase ${SLURM_ARRAY_TASK_ID:-} in\n"
                                                                     "1) frames='3 4' ;;\n"
                                                                     "2) frames='5 6' ;;\n*) ",
                             "number=$(printf %02d \"$frame\")\n",
                             " +SF\"$frame\" +EF\"$frame\" +O\".$stem-$job-part.png\" +WT\"$threads\" +W64 +H48 -D +FN "
                             "+A0.3 &&\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
    // Frame numbers are padded to the digits of the animation's last frame, as POV-Ray names them.
    JobScript hundred = twoTasks("/srv");
    hundred.lastFrame = 120;
    EXPECT_NE(jobScriptText(hundred).find("printf %03d"), std::string::npos);
}

// The script run as a task would run it, with POV-Ray's stand-in.
class JobScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scene);
        testing::writeProgram(dir.file("povray"), testing::kFakePovray);
        testing::writeFile(scene + "/fly.ini", "Initial_Frame = 1\nFinal_Frame = 12\n");
    }

    // Does what Slurm does for one array task: sets the task and job numbers and starts the
    // script. The working folder is not the scene's, so the script has to go there itself.
    ProcessResult runTask(const JobScript& script, const std::string& task) {
        testing::writeFile(dir.file("task.sh"), jobScriptText(script));
        ScopedVariable index("SLURM_ARRAY_TASK_ID", task);
        ScopedVariable job("SLURM_JOB_ID", "77");
        return testing::runProcess({"/bin/sh", dir.file("task.sh")}, dir.path().string());
    }

    // Must stay the first member: the initializers below use it, and members are initialized in
    // the order of their declaration.
    TempDir dir;
    // A folder name that the shell would read as several words and a command if it were not quoted.
    std::string scene = dir.file("it's $(touch unsafe) my scene");
    ScopedVariable calls{"POVRAY_CALLS", dir.file("calls")};
    ScopedVariable failFrame{"FAIL_FRAME", "5"};
};

TEST_F(JobScriptRun, RendersEachFrameOnItsOwnSoThatAFailureLosesNoOther) {
    JobScript script = twoTasks(scene);
    script.povray = dir.file("povray");
    ProcessResult result = runTask(script, "2"); // frames 5 and 6; 5 fails
    // One lost frame makes the whole task fail, although frame 6 was written after it.
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_FALSE(fs::exists(scene + "/fly05.png"));
    EXPECT_EQ(readFile(scene + "/fly06.png"), testing::kPictureBytes);
    EXPECT_NE(result.err.find("vellomar: frame 5 FAILED"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("frames not written on "), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("Parse Error: frame 5 has no camera"), std::string::npos) << result.out;
    // The picture goes first to a hidden file with job number 77 in its name and gets its final
    // name only on success. One thread is used because SLURM_CPUS_PER_TASK is not set yet.
    EXPECT_EQ(readFile(dir.file("calls")), "fly.ini +SF5 +EF5 +O.fly-77-part.png +WT1 +W64 +H48 -D +FN +A0.3\n"
                                           "fly.ini +SF6 +EF6 +O.fly-77-part.png +WT1 +W64 +H48 -D +FN +A0.3\n");
    // The failed frame must not leave its partial file behind either.
    for (const auto& entry : fs::directory_iterator(scene))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".fly-")) << "left: " << entry.path();
    // Had the shell run the command in the folder's name, "unsafe" would be in the working folder
    // or in the scene's.
    EXPECT_FALSE(fs::exists(dir.file("unsafe")));
    EXPECT_FALSE(fs::exists(scene + "/unsafe"));

    ScopedVariable cpus("SLURM_CPUS_PER_TASK", "3");
    // Task 1 holds frames 3 and 4, so the failure set for frame 5 does not touch it.
    result = runTask(script, "1");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(fs::exists(scene + "/fly03.png") && fs::exists(scene + "/fly04.png"));
    EXPECT_NE(readFile(dir.file("calls")).find("+SF4 +EF4 +O.fly-77-part.png +WT3 "), std::string::npos);
}

TEST_F(JobScriptRun, SaysWhyATaskCannotStart) {
    const struct {
        std::string folder, povray, task, says;
    } cases[] = {
        {dir.file("not shared"), "povray", "1", "the scene's folder " + dir.file("not shared") + " is not there on "},
        {scene, "no-such-povray", "1", "POV-Ray is not installed on "},
        {scene, "povray", "3", "vellomar: task 3 has no frames in this job script"},
        {scene, "povray", "", "vellomar: task (none) has no frames in this job script"},
    };
    for (const auto& c : cases) {
        JobScript script = twoTasks(c.folder);
        script.povray = c.povray == "povray" ? dir.file("povray") : c.povray;
        ProcessResult result = runTask(script, c.task);
        EXPECT_EQ(result.exitCode, 1) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(dir.file("calls")));
}

} // namespace
} // namespace vellomar::cluster
