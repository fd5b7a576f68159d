// Submitting and following job arrays with scripted stand-ins for sbatch, squeue and POV-Ray.
#include "cluster/cluster_error.h"
#include "cluster/job_follow.h"
#include "cluster/slurm_submit.h"
#include "render/render_error.h"

#include "cluster/stand_ins.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar::cluster {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScopedVariable;
using testing::writeFile;

// Keeps the last report for the test to look at and answers the question about cancelling from a
// flag. The fraction starts at -1, which no real report would give. The phase is copied into a
// string because the view need not outlive the call.
class Progress : public render::RenderObserver {
public:
    void renderProgress(double fraction, std::string_view phase) override {
        lastFraction = fraction;
        lastPhase = phase;
    }
    bool cancelRequested() override { return cancel; }

    double lastFraction = -1;
    std::string lastPhase;
    bool cancel = false;
};

class SlurmJob : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scene);
        writeFile(scene + "/fly.ini", "Input_File_Name=fly.pov\n\r\nInitial_Frame = 1\nFinal_Frame = 12\n");
    }

    // Both ends of the range belong to it. The picture size set here comes back as +W64 +H48 in
    // the recorded POV-Ray call.
    ClusterRequest frames(int first, int last, int perTask) {
        ClusterRequest request;
        request.settingsFile = scene + "/fly.ini";
        request.settings.width = 64;
        request.settings.height = 48;
        request.frames = render::FrameRange{first, last};
        request.framesPerTask = perTask;
        return request;
    }

    testing::TempDir dir;
    testing::SlurmStandIns standIns{dir};
    std::string scene = dir.file("shared scene");
};

TEST_F(SlurmJob, SubmitsTheMissingFramesAndNamesThoseNotWritten) {
    writeFile(scene + "/fly01.png", testing::kPictureBytes);
    writeFile(scene + "/fly02.png", testing::kPictureBytes.substr(0, 12)); // cut short: rendered again
    ScopedVariable failFrame("FAIL_FRAME", "4");
    ClusterJob job = submitFrames(frames(1, 6, 2));

    EXPECT_EQ(job.jobId, "42");
    EXPECT_EQ(job.present, std::vector<int>{1});
    // Frames 2 to 6 are missing; two per task gives {2, 3}, {4, 5} and {6}.
    ASSERT_EQ(job.tasks.size(), 3u);
    EXPECT_EQ(job.tasks[1].frames, (std::vector<int>{4, 5}));
    EXPECT_EQ(job.jobScript, scene + "/fly.sbatch");
    EXPECT_EQ(readFile(dir.file("sbatch-arguments")),
              "--parsable\n--array=1-3\n--job-name=fly\n--chdir=" + scene + "\n--output=" + scene +
                  "/fly-logs/%A_%a.log\n" + scene + "/fly.sbatch\n");

    Progress progress;
    FollowResult result = followJob(job, progress, std::chrono::milliseconds(10));
    EXPECT_FALSE(result.stopped);
    // Frame 5 shares a task with the failing frame 4 and is still written, so a task goes on after
    // a failed frame although it ends as FAILED. Frame 1, present beforehand, is listed too.
    EXPECT_EQ(result.pictures, (std::vector<std::string>{scene + "/fly01.png", scene + "/fly02.png", scene + "/fly03.png",
                                                         scene + "/fly05.png", scene + "/fly06.png"}));
    ASSERT_EQ(result.failures.size(), 1u);
    const FrameFailure& failure = result.failures.front();
    EXPECT_EQ(failure.frame, 4);
    // Tasks count from 1, so tasks[1] above is task 2 here and in the name of its log, where 42 is
    // the job.
    EXPECT_EQ(failure.task, 2);
    EXPECT_EQ(failure.state, "FAILED");
    EXPECT_EQ(failure.log, scene + "/fly-logs/42_2.log");
    EXPECT_TRUE(failure.logWritten);
    EXPECT_NE(readFile(failure.log).find("Parse Error: frame 4 has no camera"), std::string::npos);
    // Progress counts the five frames submitted, not the six asked for: the picture already there
    // is in neither number.
    EXPECT_DOUBLE_EQ(progress.lastFraction, 4.0 / 5.0);
    EXPECT_EQ(progress.lastPhase, "4 of 5 frames");

    // Again, without the failure: frame 4 alone.
    ::unsetenv("FAIL_FRAME");
    ::unlink(dir.file("povray-calls").c_str());
    job = submitFrames(frames(1, 6, 2));
    ASSERT_EQ(job.tasks.size(), 1u);
    EXPECT_EQ(job.tasks[0].frames, std::vector<int>{4});
    EXPECT_EQ(job.present, (std::vector<int>{1, 2, 3, 5, 6}));
    result = followJob(job, progress, std::chrono::milliseconds(10));
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.pictures.size(), 6u);
    EXPECT_EQ(readFile(dir.file("povray-calls")), "fly.ini +SF4 +EF4 +O.fly-43-part.png +WT1 +W64 +H48 -D +FN +A0.3\n");

    // Nothing missing: nothing submitted.
    ::unlink(dir.file("sbatch-arguments").c_str());
    job = submitFrames(frames(1, 6, 2));
    // With all six pictures present the job has an empty id and no tasks. The argument file was
    // removed just before, so its absence shows that sbatch was not called.
    EXPECT_EQ(job.jobId, "");
    EXPECT_TRUE(job.tasks.empty());
    EXPECT_FALSE(fs::exists(dir.file("sbatch-arguments")));
}

TEST_F(SlurmJob, FollowsAJobWhoseRecordIsGoneByItsFrames) {
    ScopedVariable failFrame("FAIL_FRAME", "2");
    ClusterJob job = submitFrames(frames(1, 3, 1));
    // Set after submitting, so the tasks have run but squeue answers that the job id is invalid.
    // The outcome then rests on the pictures: 1 and 3 exist, 2 does not.
    ScopedVariable forgot("SQUEUE_FORGOT", "1");
    Progress progress;
    FollowResult result = followJob(job, progress, std::chrono::milliseconds(10));
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].frame, 2);
    EXPECT_EQ(result.failures[0].state, ""); // never seen
    EXPECT_EQ(result.pictures.size(), 2u);
}

TEST_F(SlurmJob, StopsFollowingWhenAskedAndLeavesTheJobAlone) {
    ScopedVariable failFrame("FAIL_FRAME", "1");
    ClusterJob job = submitFrames(frames(1, 2, 1));
    // The tasks have already ended at this point; overwriting their states makes the job look
    // unfinished. Frame 2 was written and frame 1 failed, hence "1 of 2 frames" below.
    writeFile(dir.file("squeue-states"), "1 RUNNING\n2 PENDING\n");
    Progress progress;
    progress.cancel = true;
    FollowResult result = followJob(job, progress, std::chrono::milliseconds(10));
    EXPECT_TRUE(result.stopped);
    // Frame 1 has no picture, but its task still shows as running, so it is not reported as
    // failed.
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(progress.lastPhase, "1 of 2 frames, 1 running, 1 waiting");
}

TEST_F(SlurmJob, SaysWhyNoJobWasSubmitted) {
    const struct {
        const char* name;
        const char* variable;
        std::string value;
        ClusterRequest request;
        ClusterErrorKind kind;
        std::string message;
    } cases[] = {
        {"no sbatch", "PATH", dir.file("no such folder"), frames(1, 2, 1), ClusterErrorKind::SlurmMissing,
         "Slurm's sbatch is not on the PATH"},
        {"refused", "SBATCH_REFUSES", "invalid partition specified: nope", frames(1, 2, 1), ClusterErrorKind::Refused,
         "Slurm refused the job: sbatch: error: invalid partition specified: nope"},
        {"array refused", "SBATCH_REFUSES", "Batch job submission failed: Invalid job array index",
         frames(1, 12, 1), ClusterErrorKind::Refused, "Slurm refused the job: sbatch: error: Batch job"},
    };
    for (const auto& c : cases) {
        // Lives for one round of the loop, so a changed PATH or a refusal does not carry over into
        // the next case.
        ScopedVariable variable(c.variable, c.value);
        try {
            submitFrames(c.request);
            ADD_FAILURE() << "no error: " << c.name;
        } catch (const ClusterError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.name;
            // Compares the beginning alone, since more text may follow, such as the advice checked
            // further down.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << c.name << ": " << error.what();
        }
    }
    // The job script and the log folder are there before sbatch is asked.
    EXPECT_TRUE(fs::exists(scene + "/fly.sbatch"));
    EXPECT_TRUE(fs::is_directory(scene + "/fly-logs"));

    // An array beyond Slurm's default size: what can make it smaller.
    writeFile(scene + "/long.ini", "Initial_Frame = 1\nFinal_Frame = 1001\n");
    // One frame per task makes 1001 tasks. Slurm's default MaxArraySize of 1001 is one above the
    // highest index allowed, so 1000 is the most an array from 1 can have.
    ClusterRequest long_ = frames(1, 1001, 1);
    long_.settingsFile = scene + "/long.ini";
    ScopedVariable refuses("SBATCH_REFUSES", "Batch job submission failed: Invalid job array index");
    try {
        submitFrames(long_);
        ADD_FAILURE() << "no error for 1001 tasks";
    } catch (const ClusterError& error) {
        EXPECT_TRUE(std::string(error.what()).ends_with(
            "\n(1001 tasks: clusters allow 1000 by default; more frames per task make fewer)"))
            << error.what();
    }

    // The settings file ends at frame 12. A range that reaches past it is refused as a whole, not
    // cut down to 10 to 12.
    EXPECT_THROW(submitFrames(frames(10, 14, 1)), render::RenderError); // beyond the animation
    ClusterRequest missing = frames(1, 2, 1);
    missing.settingsFile = scene + "/other.ini";
    EXPECT_THROW(submitFrames(missing), render::RenderError);
}

// A job script that cannot be written (a folder stands at its name) is a failure of the cluster's
// own, naming the file; nothing is submitted and nothing is left behind.
TEST_F(SlurmJob, SaysWhenTheJobScriptCannotBeWritten) {
    fs::create_directories(scene + "/fly.sbatch");
    try {
        submitFrames(frames(1, 2, 1));
        ADD_FAILURE() << "no error";
    } catch (const ClusterError& error) {
        EXPECT_EQ(error.kind(), ClusterErrorKind::Failed);
        EXPECT_EQ(std::string(error.what()),
                  "cannot write the job script: cannot replace " + scene + "/fly.sbatch: Is a directory");
    }
    EXPECT_FALSE(fs::exists(dir.file("sbatch-arguments")));
    // A temporary file left over, or a log folder made before the script failed, would raise this
    // count.
    EXPECT_EQ(testing::folderContent(scene).size(), 2u) << "fly.ini and the folder fly.sbatch only";
}

} // namespace
} // namespace vellomar::cluster
