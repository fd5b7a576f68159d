/*
 * Submits the frames of a converted animation to Slurm and, when asked, follows the job until it
 * ends. submitConverted looks up the animation settings, submits the request and prints a summary
 * of the job; it then returns at once or hands the job to followSubmitted, whose result becomes
 * the exit status. The summary goes to standard output, while progress and failures go to standard
 * error, so a script can read the job id apart from the rest.
 */
#include "cli_cluster.h"

#include "exit_status.h"
#include "terminal_progress.h"

#include "cluster/cluster_error.h"
#include "cluster/job_follow.h"
#include "cluster/program_output.h"
#include "cluster/slurm_submit.h"
#include "render/povray_process.h"

#include <cstdio>
#include <exception>

namespace vellomar {
namespace {

// The bar on a terminal; elsewhere (a log of a long job) one line each time frames come.
class FollowProgress : public TerminalProgress {
public:
    using TerminalProgress::TerminalProgress;

    // Without a bar a line is printed only when the fraction has changed since the last one, so
    // repeated calls between two frames add nothing to the log. lastFraction_ starts at 0, so a
    // first report of 0 prints nothing either.
    void renderProgress(double fraction, std::string_view phase) override {
        if (shown()) return TerminalProgress::renderProgress(fraction, phase);
        if (fraction == lastFraction_) return;
        lastFraction_ = fraction;
        // Without a comma find gives npos and substr keeps the whole phase. The copy supplies the
        // terminating zero that %s needs and a string_view may lack.
        std::string text(phase.substr(0, phase.find(','))); // "3 of 6 frames"
        std::fprintf(stderr, "vellomar-cli: %s written\n", text.c_str());
    }

private:
    double lastFraction_ = 0;
};

void reportSubmitted(const cluster::ClusterJob& job) {
    std::vector<int> frames;
    // The tasks' own lists are joined, so the message names the frames really submitted and not
    // the whole range asked for.
    for (const cluster::FrameTask& task : job.tasks) frames.insert(frames.end(), task.frames.begin(), task.frames.end());
    std::printf("Submitted job %s: %s %s in %zu task(s)\n", job.jobId.c_str(), frames.size() == 1 ? "frame" : "frames",
                cluster::frameList(frames).c_str(), job.tasks.size());
    if (!job.present.empty())
        std::printf("%s %s already there, left out\n", job.present.size() == 1 ? "Frame" : "Frames",
                    cluster::frameList(job.present).c_str());
    std::printf("Job script: %s\nLogs: %s/%s_TASK.log\n", job.jobScript.c_str(), job.logFolder.c_str(),
                job.jobId.c_str());
    // With --wait the process lives on while the job runs; into a pipe or a file, the buffered job
    // id would otherwise stay unseen until the end.
    std::fflush(stdout);
}

void reportFailure(const cluster::FrameFailure& failure) {
    std::string state = failure.state.empty() ? std::string("never seen by squeue") : failure.state;
    // The log is looked at before the state, so a task that COMPLETED but left no log gets the
    // hint about its node and not a pointer to a log that is not there.
    if (!failure.logWritten) {
        std::fprintf(stderr, "vellomar-cli: frame %d was not written (task %d %s, and it wrote no log %s: can its node "
                             "reach the scene's folder?)\n",
                     failure.frame, failure.task, state.c_str(), failure.log.c_str());
    } else if (failure.state == "COMPLETED") {
        std::fprintf(stderr, "vellomar-cli: frame %d was not written (task %d COMPLETED, yet its picture is not here: "
                             "is the scene's folder shared with the nodes?): see %s\n",
                     failure.frame, failure.task, failure.log.c_str());
    } else {
        std::fprintf(stderr, "vellomar-cli: frame %d was not written (task %d %s): see %s\n", failure.frame,
                     failure.task, state.c_str(), failure.log.c_str());
    }
}

int followSubmitted(const cluster::ClusterJob& job, bool progressOnTerminal) {
    FollowProgress progress(progressOnTerminal);
    cluster::FollowResult result = cluster::followJob(job, progress);
    progress.finish();
    // This comes before the failures: the job goes on, so a frame that is still to be written is
    // not reported as failed.
    if (result.stopped) {
        std::fprintf(stderr, "vellomar-cli: stopped following job %s, which goes on (scancel %s cancels it)\n",
                     job.jobId.c_str(), job.jobId.c_str());
        return kExitInterrupted;
    }
    for (const cluster::FrameFailure& failure : result.failures) reportFailure(failure);
    if (!result.failures.empty()) {
        // Both ends belong to the range, hence the 1: frames 5 to 8 are 8 - 5 + 1 = 4. Frames that
        // were left out because they were already there count in this total too.
        size_t total = static_cast<size_t>(job.frames.last - job.frames.first + 1);
        std::fprintf(stderr, "vellomar-cli: %zu of %zu frames were not written; the same command submits them again\n",
                     result.failures.size(), total);
        return kExitFailure;
    }
    reportFrames(result.pictures);
    return 0;
}

} // namespace

bool checkSlurmPresent(bool following) {
    for (std::string program : {"sbatch", "squeue"}) {
        // squeue is passed over when the job will not be followed, so sbatch alone is enough to
        // submit. The first program missing ends the check, so one message is printed even when
        // both are absent.
        if (!render::findProgram(program).empty() || (program == "squeue" && !following)) continue;
        std::fprintf(stderr, "vellomar-cli: %s: submit from a machine of the cluster (on Debian: apt-get install "
                             "slurm-client)\n",
                     cluster::slurmMissingMessage(program).c_str());
        return false;
    }
    return true;
}

int submitConverted(const RunResult& converted, const RenderChoice& render, const ClusterChoice& choice,
                    bool progressOnTerminal) {
    std::optional<std::string> settingsFile = findAnimationSettings(converted);
    // findAnimationSettings has already printed the reason, so only the status is left to give.
    if (!settingsFile) return kExitFailure;
    // The try covers the following as well as the submission: an exception from either becomes one
    // line on standard error and kExitFailure.
    try {
        cluster::ClusterRequest request{*settingsFile, render.settings, render.range, choice.partition,
                                        choice.framesPerTask};
        cluster::ClusterJob job = cluster::submitFrames(request);
        // An empty id means that nothing needed submitting. It counts as success, so a script may
        // repeat the same command once all its frames are written and still get 0.
        if (job.jobId.empty()) {
            if (job.frames.first == job.frames.last)
                std::printf("Frame %d is there already: nothing was submitted\n", job.frames.first);
            else
                std::printf("Frames %d to %d are all there already: nothing was submitted\n", job.frames.first,
                            job.frames.last);
            return 0;
        }
        reportSubmitted(job);
        return choice.wait ? followSubmitted(job, progressOnTerminal) : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vellomar-cli: %s\n", error.what());
        return kExitFailure;
    }
}

} // namespace vellomar
