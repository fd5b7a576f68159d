// vellomar-cli --slurm with stand-ins for sbatch, squeue and POV-Ray (tests/cluster/stand_ins.h);
// the real cluster's test is tests/cluster/slurm_render_test.sh.
#include "cluster/stand_ins.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

class CliCluster : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(sourcePath("examples/flyby.dxf"), dir.file("flyby.dxf")); }

    // Must stay above standIns: members are built in the order of declaration, and standIns is
    // built from dir.
    TempDir dir;
    SlurmStandIns standIns{dir};
};

// The runs build on each other: the first leaves frame 3 missing, the second fills that gap, and
// the last two ask for frame 5 twice.
TEST_F(CliCluster, SubmitsFollowsAndNamesTheFramesNotWritten) {
    // With two frames to a task, frames 1-4 split into 1-2 and 3-4, so a failure of frame 3
    // belongs to task 2 and its log is 42_2.log.
    ScopedVariable failFrame("FAIL_FRAME", "3");
    ProcessResult result = runCli({"flyby.dxf", "--frames", "1-4", "--size", "64x48", "--slurm", "--frames-per-task", "2",
                                   "--partition", "quick", "--wait"},
                                  dir.path().string());
    std::string scene = dir.path().string();
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out, "Converted 28 3DObject(s).\n"
                          "Submitted job 42: frames 1-4 in 2 task(s)\n"
                          "Job script: " + scene + "/flyby.sbatch\n"
                          "Logs: " + scene + "/flyby-logs/42_TASK.log\n");
    EXPECT_NE(result.err.find("vellomar-cli: frame 3 was not written (task 2 FAILED): see " + scene +
                              "/flyby-logs/42_2.log\n"
                              "vellomar-cli: 1 of 4 frames were not written; the same command submits them again\n"),
              std::string::npos)
        << result.err;
    // The line breaks on both sides make this match a whole line, so a longer partition name that
    // begins with quick would not pass.
    EXPECT_NE(readFile(dir.file("sbatch-arguments")).find("\n--partition=quick\n"), std::string::npos);

    ::unsetenv("FAIL_FRAME");
    // The same range again, now with nothing set to fail: frames 1, 2 and 4 are found in the
    // folder, so one task is submitted instead of two.
    result = runCli({"flyby.dxf", "--frames", "1-4", "--size", "64x48", "--slurm", "--frames-per-task", "2", "--wait"},
                    dir.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Submitted job 42: frame 3 in 1 task(s)\nFrames 1-2, 4 already there, left out\n"),
              std::string::npos)
        << result.out;
    // The closing count covers the whole range asked for, including the three frames that the
    // earlier run rendered.
    EXPECT_TRUE(result.out.ends_with("Rendered 4 frames: flyby01.png ... flyby04.png\n")) << result.out;
    // Without --wait the job is submitted and left to run.
    result = runCli({"flyby.dxf", "--frames", "5-5", "--slurm"}, dir.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Submitted job 42: frame 5 in 1 task(s)\n"), std::string::npos) << result.out;
    result = runCli({"flyby.dxf", "--frames", "5-5", "--slurm"}, dir.path().string()); // the stand-in rendered it
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Frame 5 is there already: nothing was submitted\n"), std::string::npos) << result.out;
}

TEST_F(CliCluster, FailuresAreClear) {
    writeFile(dir.file("still.dxf"), dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));
    ProcessResult still = runCli({"still.dxf", "--frames", "--slurm"}, dir.path().string());
    EXPECT_EQ(still.exitCode, 2); // asked for frames it does not have: said before anything is written
    EXPECT_NE(still.err.find("still.dxf has no camera path, so there are no frames to render"), std::string::npos)
        << still.err;
    EXPECT_FALSE(fs::exists(dir.file("still.pov")));

    {
        // Set inside a block so that the refusal does not reach the runs further down.
        ScopedVariable refuses("SBATCH_REFUSES", "invalid partition specified: nope");
        ProcessResult refused = runCli({"flyby.dxf", "--frames", "--slurm", "--partition", "nope"}, dir.path().string());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("vellomar-cli: Slurm refused the job: sbatch: error: invalid partition specified: nope"),
                  std::string::npos)
            << refused.err;
    }

    // Without sbatch (or squeue to follow the job) nothing is converted; POV-Ray is not needed
    // here, only on the nodes.
    ScopedVariable onlyStandIns("PATH", standIns.bin);
    // squeue goes first while sbatch is still in place, so this run with --wait can be complaining
    // about squeue alone.
    fs::remove(standIns.bin + "/squeue");
    ProcessResult noSqueue = runCli({"flyby.dxf", "-o", "missing.pov", "--frames", "--slurm", "--wait"}, dir.path().string());
    EXPECT_EQ(noSqueue.exitCode, 1);
    EXPECT_TRUE(noSqueue.err.starts_with("vellomar-cli: Slurm's squeue is not on the PATH")) << noSqueue.err;
    fs::remove(standIns.bin + "/sbatch");
    // The renderer is missing as well here, yet the message has to be about sbatch.
    ScopedVariable noPovray("VELLOMAR_POVRAY", "no-such-povray");
    ProcessResult missing = runCli({"flyby.dxf", "-o", "missing.pov", "--frames", "--slurm"}, dir.path().string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.starts_with("vellomar-cli: Slurm's sbatch is not on the PATH")) << missing.err;
    // Both runs above name missing.pov as their scene, so this one check covers them both.
    EXPECT_FALSE(fs::exists(dir.file("missing.inc")));
}

TEST_F(CliCluster, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"flyby.dxf", "--render", "--slurm"}, "--slurm renders the frames of an animation: add --frames"},
        {{"flyby.dxf", "--frames", "--wait"}, "--wait works with --slurm"},
        {{"flyby.dxf", "--frames", "--partition", "p"}, "--partition works with --slurm"},
        {{"flyby.dxf", "--frames", "--slurm", "--partition"}, "option --partition needs the name of a partition"},
        {{"flyby.dxf", "--frames", "--slurm", "--frames-per-task", "0"}, "--frames-per-task 0: give a number of frames"},
        {{"flyby.dxf", "--frames", "--slurm", "--frames-per-task", "two"}, "--frames-per-task two: give a number"},
        {{"flyby.dxf", "--render", "f.png", "--frames", "--slurm"}, "--slurm writes the frames beside the scene"},
    };
    for (const auto& c : cases) {
        ProcessResult result = runCli(c.args, dir.path().string());
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
    // The cases share one folder, so a scene written by any of them would still be here after the
    // loop.
    EXPECT_FALSE(fs::exists(dir.file("flyby.pov")));
}

} // namespace
} // namespace vellomar::testing
