// Submitting and following job arrays with scripted stand-ins for sbatch, squeue and POV-Ray.
#include "cluster/cluster_error.h"
#include "cluster/job_follow.h"
#include "cluster/job_script.h"
#include "cluster/slurm_submit.h"
#include "cluster/video_script.h"
#include "render/render_error.h"

#include "cluster/stand_ins.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar::cluster {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScopedVariable;
using testing::writeFile;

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
        writeFile(scene + "/fly.pov", "camera {}\n");
    }

    ClusterRequest frames(int first, int last, int perTask) {
        ClusterRequest request;
        request.settingsFile = scene + "/fly.ini";
        request.settings.width = 64;
        request.settings.height = 48;
        request.frames = render::FrameRange{first, last};
        request.framesPerTask = perTask;
        return request;
    }

    ClusterRequest withSetup(const std::string& setup) {
        ClusterRequest request = frames(1, 2, 1);
        request.setupFile = setup;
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
    ASSERT_EQ(job.tasks.size(), 3u);
    EXPECT_EQ(job.tasks[0].frames, (std::vector<int>{2, 5}));
    EXPECT_EQ(job.tasks[2].frames, (std::vector<int>{4}));
    EXPECT_EQ(job.jobScript, scene + "/fly.sbatch");
    EXPECT_EQ(job.pictureBase, scene + "/fly.png");
    // Everything sbatch needs is in the job script, so that it can be submitted again by hand.
    EXPECT_EQ(readFile(dir.file("sbatch-arguments")), "--parsable\n" + scene + "/fly.sbatch\n");
    EXPECT_TRUE(readFile(job.jobScript)
                    .starts_with("#!/bin/sh\n#SBATCH --job-name=fly\n#SBATCH --array=1-3\n#SBATCH \"--chdir=" + scene +
                                 "\"\n#SBATCH \"--output=" + scene + "/fly-logs/%A_%a.log\"\n"))
        << readFile(job.jobScript);

    Progress progress;
    FollowResult result = followJob(job, progress, std::chrono::milliseconds(10));
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.pictures, (std::vector<std::string>{scene + "/fly01.png", scene + "/fly02.png", scene + "/fly03.png",
                                                         scene + "/fly05.png", scene + "/fly06.png"}));
    ASSERT_EQ(result.failures.size(), 1u);
    const FrameFailure& failure = result.failures.front();
    EXPECT_EQ(failure.frame, 4);
    EXPECT_EQ(failure.task, 3);
    EXPECT_EQ(failure.jobId, "42");
    EXPECT_EQ(failure.state, "FAILED");
    EXPECT_EQ(failure.log, scene + "/fly-logs/42_3.log");
    EXPECT_TRUE(failure.logWritten);
    EXPECT_NE(readFile(failure.log).find("Parse Error: frame 4 has no camera"), std::string::npos);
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
    EXPECT_NE(readFile(dir.file("povray-calls")).find("+SF4 +EF4 +O"), std::string::npos);
    EXPECT_EQ(readFile(dir.file("povray-calls")).find("+SF5"), std::string::npos);

    // Nothing missing: nothing submitted.
    ::unlink(dir.file("sbatch-arguments").c_str());
    job = submitFrames(frames(1, 6, 2));
    EXPECT_EQ(job.jobId, "");
    EXPECT_TRUE(job.tasks.empty());
    EXPECT_FALSE(fs::exists(dir.file("sbatch-arguments")));
}

TEST_F(SlurmJob, FollowsAJobWhoseRecordIsGoneByItsFrames) {
    ScopedVariable failFrame("FAIL_FRAME", "2");
    ClusterJob job = submitFrames(frames(1, 3, 1));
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
    writeFile(dir.file("squeue-states"), "1 RUNNING\n2 PENDING\n");
    Progress progress;
    progress.cancel = true;
    FollowResult result = followJob(job, progress, std::chrono::milliseconds(10));
    EXPECT_TRUE(result.stopped);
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
        {"setup file missing", "SBATCH_REFUSES", "", withSetup(dir.file("no setup.sh")), ClusterErrorKind::Failed,
         "the setup file " + dir.file("no setup.sh") + " is not there"},
    };
    for (const auto& c : cases) {
        ScopedVariable variable(c.variable, c.value);
        try {
            submitFrames(c.request);
            ADD_FAILURE() << "no error: " << c.name;
        } catch (const ClusterError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.name;
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << c.name << ": " << error.what();
        }
    }
    // The job script and the log folder are there before sbatch is asked.
    EXPECT_TRUE(fs::exists(scene + "/fly.sbatch"));
    EXPECT_TRUE(fs::is_directory(scene + "/fly-logs"));

    // An array beyond the cluster's MaxArraySize is refused before sbatch is asked, saying what fits.
    writeFile(scene + "/long.ini", "Input_File_Name=fly.pov\nInitial_Frame = 1\nFinal_Frame = 1001\n");
    ClusterRequest long_ = frames(1, 1001, 1);
    long_.settingsFile = scene + "/long.ini";
    ::unlink(dir.file("sbatch-arguments").c_str());
    try {
        submitFrames(long_);
        ADD_FAILURE() << "no error for 1001 tasks";
    } catch (const ClusterError& error) {
        EXPECT_EQ(error.kind(), ClusterErrorKind::Refused);
        EXPECT_EQ(std::string(error.what()), "1001 frames at 1 a task make 1001 tasks, more than this cluster's limit of "
                                             "1000 in one array (MaxArraySize 1001): --frames-per-task 2 makes 501 tasks");
    }
    EXPECT_FALSE(fs::exists(dir.file("sbatch-arguments")));

    EXPECT_THROW(submitFrames(frames(10, 14, 1)), render::RenderError); // beyond the animation
    ClusterRequest missing = frames(1, 2, 1);
    missing.settingsFile = scene + "/other.ini";
    EXPECT_THROW(submitFrames(missing), render::RenderError);
}

TEST_F(SlurmJob, ChoosesTheTasksByTheClusterAndWritesItsSettingsIntoTheScript) {
    const struct {
        const char* cpus;
        const char* maxArraySize;
        int framesPerTask, maxRunning, cpusPerTask;
        size_t tasks;
    } cases[] = {
        {"8", "1001", 0, 0, 0, 6},  // a task for each frame where the partition runs them all at once
        {"4", "1001", 0, 0, 0, 4},  // as many tasks as it runs at once
        {"8", "1001", 0, 0, 4, 2},  // of 4 CPUs each
        {"8", "1001", 0, 3, 0, 3},  // within the cap on running tasks
        {"8", "4", 0, 0, 0, 3},     // within MaxArraySize: indices 1 to 3
        {"1", "1001", 4, 0, 0, 2},  // as asked
    };
    for (const auto& c : cases) {
        ScopedVariable cpus("PARTITION_CPUS", c.cpus), limit("MAX_ARRAY_SIZE", c.maxArraySize);
        for (int frame = 1; frame <= 6; ++frame) ::unlink((scene + "/fly0" + std::to_string(frame) + ".png").c_str());
        ClusterRequest request = frames(1, 6, c.framesPerTask);
        request.maxRunning = c.maxRunning;
        request.cpusPerTask = c.cpusPerTask;
        EXPECT_EQ(submitFrames(request).tasks.size(), c.tasks) << c.cpus << " CPUs, " << c.maxArraySize;
    }

    ClusterRequest request = frames(1, 6, 2);
    request.time = "0:30:00";
    request.memory = "2G";
    request.account = "my project";
    request.qos = "low";
    request.cpusPerTask = 2;
    request.maxRunning = 2;
    request.sbatchOptions = {"--mail-type=END"};
    request.partition = "test";
    for (int frame = 1; frame <= 6; ++frame) ::unlink((scene + "/fly0" + std::to_string(frame) + ".png").c_str());
    ClusterJob job = submitFrames(request);
    std::string script = readFile(job.jobScript);
    for (const std::string line : {"\n#SBATCH --array=1-3%2\n", "\n#SBATCH --partition=test\n",
                                   "\n#SBATCH --cpus-per-task=2\n", "\n#SBATCH --time=0:30:00\n", "\n#SBATCH --mem=2G\n",
                                   "\n#SBATCH \"--account=my project\"\n", "\n#SBATCH --qos=low\n",
                                   "\n#SBATCH --mail-type=END\n# vellomar-cli frames of an animation: +W64 +H48 "})
        EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
    EXPECT_NE(script.find("\nmv=/"), std::string::npos) << "programs by their absolute paths";
    EXPECT_NE(script.find("\npovray=" + standIns.bin + "/povray\n"), std::string::npos);
}

TEST_F(SlurmJob, TakesTasksThatLeftTheQueueForEndedAndAsksTheAccountsHowTheyEnded) {
    ScopedVariable failFrame("FAIL_FRAME", "2");
    ClusterJob job = submitFrames(frames(1, 3, 1));
    ASSERT_EQ(job.tasks.size(), 3u);
    // Tasks 2 and 3 have left the queue: task 2 failed, task 3 was cancelled before it started.
    ::unlink((scene + "/fly03.png").c_str());
    ::unlink((scene + "/fly-logs/42_3.log").c_str());
    writeFile(dir.file("squeue-states"), "1 COMPLETED\n");
    Progress progress;
    FollowResult result = followJob(job, progress, std::chrono::milliseconds(10));
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].state, ""); // no accounting: the state is not known
    EXPECT_EQ(result.failures[1].state, "");
    EXPECT_FALSE(result.failures[1].logWritten);
    EXPECT_EQ(readFile(dir.file("sacct-calls")),
              "--noheader --parsable2 --allocations --jobs=42 --format=JobID,State\n"); // asked once only

    writeFile(dir.file("sacct-states"), "42_1|COMPLETED\n42_2|FAILED\n42_3|CANCELLED by 0\n");
    ScopedVariable accounts("SACCT_STATES", dir.file("sacct-states"));
    result = followJob(job, progress, std::chrono::milliseconds(10));
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].state, "FAILED");
    EXPECT_EQ(result.failures[1].state, "CANCELLED");
}

TEST_F(SlurmJob, GivesUpFollowingWhenTheControllerStaysAway) {
    ClusterJob job = submitFrames(frames(1, 3, 1));
    ::unlink((scene + "/fly03.png").c_str());
    ScopedVariable away("SQUEUE_FAILS", "1");
    Progress progress;
    FollowResult result = followJob(job, progress, std::chrono::milliseconds(10), std::chrono::milliseconds(200));
    EXPECT_EQ(result.lost, "slurm_load_jobs error: Unable to contact slurm controller");
    EXPECT_EQ(result.pictures.size(), 2u);
    EXPECT_TRUE(result.failures.empty());
}

TEST_F(SlurmJob, LeavesOutTheFramesThatAJobInTheQueueRendersAlready) {
    // Job 42 was submitted for frames 1 to 6 in three tasks; tasks 2 and 3 are still queued or
    // running, task 1 has ended without writing its frames.
    ClusterJob first = submitFrames(frames(1, 6, 2));
    ASSERT_EQ(first.tasks.size(), 3u);
    fs::create_directories(dir.file("scripts"));
    fs::copy_file(first.jobScript, dir.file("scripts/42.sbatch"));
    for (int frame : {1, 2, 3, 4, 5, 6}) ::unlink(framePicture(first, frame).c_str());
    writeFile(dir.file("queued"), "42|2|PENDING|fly\n42|3|RUNNING|fly\n77|1|PENDING|fly2\n");
    ScopedVariable queued("SQUEUE_QUEUED", dir.file("queued")), scripts("BATCH_SCRIPTS", dir.file("scripts"));
    // What killed tasks left: of job 42, which is queued, and of job 40, which is not.
    for (const char* name : {".vellomar-task-42_2-part03.png", ".vellomar-task-40_1-part01.png",
                             ".vellomar-task-40_1-part01.pov-state", ".vellomar-task-40_1-part.png.keep",
                             ".vellomar-render-9-0-part01.png"})
        writeFile(scene + "/" + name, "x");

    ClusterJob again = submitFrames(frames(1, 6, 2));
    ASSERT_EQ(again.earlier.size(), 1u);
    EXPECT_EQ(again.earlier[0].id, "42");
    ASSERT_EQ(again.earlier[0].tasks.size(), 2u);
    EXPECT_EQ(again.earlier[0].tasks[0].frames, (std::vector<int>{2, 5}));
    ASSERT_EQ(again.tasks.size(), 1u);
    EXPECT_EQ(again.tasks[0].frames, (std::vector<int>{1, 4})); // only what no job renders
    EXPECT_TRUE(fs::exists(scene + "/.vellomar-task-42_2-part03.png"));
    EXPECT_FALSE(fs::exists(scene + "/.vellomar-task-40_1-part01.png"));
    EXPECT_FALSE(fs::exists(scene + "/.vellomar-task-40_1-part01.pov-state"));
    EXPECT_TRUE(fs::exists(scene + "/.vellomar-task-40_1-part.png.keep")); // not a name tasks write
    EXPECT_TRUE(fs::exists(scene + "/.vellomar-render-9-0-part01.png"));   // a render on this machine

    // Everything missing is queued: nothing is submitted.
    writeFile(dir.file("queued"), "42|1|PENDING|fly\n42|2|PENDING|fly\n42|3|RUNNING|fly\n");
    ::unlink(dir.file("sbatch-arguments").c_str());
    ClusterJob waiting = submitFrames(frames(1, 6, 2));
    EXPECT_EQ(waiting.jobId, "");
    EXPECT_EQ(waiting.earlier.size(), 1u);
    EXPECT_FALSE(fs::exists(dir.file("sbatch-arguments")));

    // A job of the scene with pictures of another size is no job to wait for (frames 1 and 4 are
    // there now: the submission before rendered them).
    ClusterRequest bigger = frames(1, 6, 2);
    bigger.settings.width = 128;
    try {
        submitFrames(bigger);
        ADD_FAILURE() << "no error";
    } catch (const ClusterError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "job 42 renders frames 2-3, 5-6 of this scene already, with other POV-Ray options (+W64 +H48 -D +FN "
                  "+A0.3): wait for it, or cancel it (scancel 42), before asking for +W128 +H48 -D +FN +A0.3");
    }

    // The same name in another folder is another scene.
    writeFile(dir.file("scripts/42.sbatch"), readFile(dir.file("scripts/42.sbatch")).replace(
                                                 readFile(dir.file("scripts/42.sbatch")).find("\nscene="), 7, "\nscene=/x"));
    EXPECT_TRUE(submitFrames(frames(1, 6, 2)).earlier.empty());
}

TEST_F(SlurmJob, SubmitsTheVideoAsAJobThatWaitsForTheFrames) {
    ClusterRequest request = frames(1, 4, 2);
    request.video = scene + "/fly movie.mp4";
    ClusterJob job = submitFrames(request);
    EXPECT_EQ(job.jobId, "42");
    EXPECT_EQ(job.videoJobId, "43");
    EXPECT_EQ(job.videoScript, scene + "/fly-video.sbatch");
    EXPECT_EQ(readFile(dir.file("sbatch-arguments")), "--parsable\n--dependency=afterok:42\n--kill-on-invalid-dep=yes\n" +
                                                          scene + "/fly-video.sbatch\n");
    std::string script = readFile(job.videoScript);
    EXPECT_TRUE(script.starts_with("#!/bin/sh\n#SBATCH --job-name=fly-video\n#SBATCH \"--chdir=" + scene +
                                   "\"\n#SBATCH \"--output=" + scene + "/fly-logs/%j-video.log\"\n" +
                                   std::string(kVideoMarker) + "\n"))
        << script;
    // The stand-in sbatch ran the frames' tasks and then the video's job, which found every frame.
    EXPECT_EQ(readFile(scene + "/fly movie.mp4"), "video\n");
    EXPECT_NE(readFile(dir.file("ffmpeg-calls")).find("-start_number 1 -f image2 -i file:" + scene + "/fly%02d.png -frames:v 4 "),
              std::string::npos)
        << readFile(dir.file("ffmpeg-calls"));
    EXPECT_NE(readFile(videoLog(job)).find("vellomar: video written as " + scene + "/fly movie.mp4"), std::string::npos);

    // With every frame there, the video's job alone, waiting for nothing; a frame gone, it fails.
    ::unlink((scene + "/fly movie.mp4").c_str());
    ::unlink(dir.file("ffmpeg-calls").c_str());
    job = submitFrames(request);
    EXPECT_EQ(job.jobId, "");
    EXPECT_EQ(job.videoJobId, "43");
    EXPECT_EQ(readFile(dir.file("sbatch-arguments")), "--parsable\n" + scene + "/fly-video.sbatch\n");
    EXPECT_TRUE(fs::exists(scene + "/fly movie.mp4"));
    ::unlink((scene + "/fly movie.mp4").c_str());
    ::unlink((scene + "/fly03.png").c_str());
    ::unlink(dir.file("ffmpeg-calls").c_str());
    ScopedVariable jobId("SLURM_JOB_ID", "44");
    testing::ProcessResult run = testing::runProcess({"/bin/sh", job.videoScript}, scene);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("vellomar: the video needs frames that are not there: 3"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scene + "/fly movie.mp4"));
    EXPECT_FALSE(fs::exists(dir.file("ffmpeg-calls")));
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
    EXPECT_EQ(testing::folderContent(scene).size(), 3u) << "fly.ini, fly.pov and the folder fly.sbatch only";
}

} // namespace
} // namespace vellomar::cluster
