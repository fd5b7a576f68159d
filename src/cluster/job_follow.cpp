/*
 * Each round asks squeue for the tasks' states and then looks on disk for the pictures, until the
 * frames are there, the tasks are over or the observer cancels. The states serve the progress text
 * and the decision to end the loop; success is read from the pictures. After the loop the disk is
 * read once more for the result, and each frame still missing is paired with its task's last known
 * state and log.
 */
#include "cluster/job_follow.h"

#include "cluster/cluster_error.h"
#include "cluster/complete_picture.h"
#include "cluster/program_output.h"
#include "cluster/slurm_commands.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace vellomar::cluster {
namespace {

using Clock = std::chrono::steady_clock;

// How long squeue may fail (a controller that restarts) before following gives up.
constexpr auto kSqueueGrace = std::chrono::seconds(60);
// Caps the wait between two rounds, even when the caller asks for a longer pollEvery.
constexpr auto kLongestPoll = std::chrono::seconds(10);

struct TaskCounts {
    size_t running = 0, pending = 0, ended = 0;
};

std::string progressText(size_t written, size_t total, const TaskCounts& tasks) {
    std::string text = std::to_string(written) + " of " + std::to_string(total) + " frames";
    if (tasks.running > 0) text += ", " + std::to_string(tasks.running) + " running";
    if (tasks.pending > 0) text += ", " + std::to_string(tasks.pending) + " waiting";
    return text;
}

// Sleeps for the time, waking to ask the observer whether to stop; true when it asked.
bool pause(std::chrono::milliseconds time, render::RenderObserver& observer) {
    auto until = Clock::now() + time;
    while (Clock::now() < until) {
        if (observer.cancelRequested()) return true;
        // Slices of at most 100 ms, so that a cancel request is noticed soon even in a wait of ten
        // seconds.
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(100), until - Clock::now()));
    }
    // Asked once more, for a request that came during the last slice or when the time was zero.
    return observer.cancelRequested();
}

} // namespace

FollowResult followJob(const ClusterJob& job, render::RenderObserver& observer, std::chrono::milliseconds pollEvery) {
    FollowResult result;
    size_t total = 0;
    std::map<int, bool> written; // frame: complete; frames once complete stay so
    for (const FrameTask& task : job.tasks) {
        // Counts the frames given to tasks. Pictures that were there before the job was submitted
        // belong to no task and stay out of the progress.
        total += task.frames.size();
        for (int frame : task.frames) written[frame] = false;
    }
    std::map<int, std::string> states;
    size_t writtenCount = 0;
    const auto started = Clock::now();
    // The largest time point stands for "squeue is not failing now".
    auto squeueFailingSince = Clock::time_point::max();

    // An empty jobId means that nothing was submitted; the loop is skipped and the last look at
    // the disk gives the whole result. Entering the loop also proves that total is above zero,
    // which the division for the progress needs.
    while (!job.jobId.empty() && writtenCount < total) {
        ProgramOutput queue = runSlurmProgram("squeue", squeueArguments(job.jobId));
        bool gone = false;
        TaskCounts counts;
        if (queue.status == 0) {
            squeueFailingSince = Clock::time_point::max();
            std::vector<TaskState> seen = parseTaskStates(queue.text);
            gone = seen.empty();
            // Merged into the earlier answers, not put in their place: a task that squeue no
            // longer lists keeps its last state for the counts and the failure report.
            for (const TaskState& task : seen) states[task.index] = task.state;
        } else if (queue.text.find("Invalid job id") != std::string::npos) {
            gone = true; // the controller has forgotten the finished job
        } else {
            auto now = Clock::now();
            // The first failure starts the clock and a later success clears it, so the throw needs
            // more than 60 seconds of failures with no good answer between them.
            if (squeueFailingSince == Clock::time_point::max()) squeueFailingSince = now;
            if (now - squeueFailingSince > kSqueueGrace)
                throw ClusterError(ClusterErrorKind::Failed, "cannot follow job " + job.jobId + ": " + queue.text);
        }
        for (const FrameTask& task : job.tasks) {
            auto state = states.find(task.index);
            // A task that squeue has not shown yet counts as waiting, so the three counts add up
            // to the number of tasks.
            if (state == states.end() || state->second == "PENDING") ++counts.pending;
            else if (isFinalState(state->second)) ++counts.ended;
            else ++counts.running;
        }
        // Done after squeue has answered, so that pictures finished before that answer can still
        // be counted before the loop decides to end.
        for (auto& [frame, complete] : written) {
            if (!complete && isCompletePicture(framePicture(job, frame))) {
                complete = true;
                ++writtenCount;
            }
        }
        observer.renderProgress(static_cast<double>(writtenCount) / static_cast<double>(total),
                                progressText(writtenCount, total, counts));
        if (writtenCount == total || gone || counts.ended == job.tasks.size()) break;
        // Once a job runs for hours, a look every few seconds is plenty.
        auto every = std::max<Clock::duration>(pollEvery, (Clock::now() - started) / 60);
        // The wait is a sixtieth of the time followed so far, within its bounds. With pollEvery at
        // one second it is 1 s during the first minute, 5 s after five minutes and 10 s from ten
        // minutes on.
        if (pause(std::chrono::duration_cast<std::chrono::milliseconds>(std::min<Clock::duration>(every, kLongestPoll)),
                  observer)) {
            result.stopped = true;
            break;
        }
    }

    std::set<int> missing;
    // Goes through the whole range asked for, not just the tasks' frames, so pictures that were
    // there before the job are listed too.
    for (int frame = job.frames.first; frame <= job.frames.last; ++frame) {
        std::string picture = framePicture(job, frame);
        if (isCompletePicture(picture)) result.pictures.push_back(std::move(picture));
        else missing.insert(frame);
    }
    // The job goes on after a stop, so a frame missing now may still come and is not reported as a
    // failure.
    if (result.stopped) return result;
    for (const FrameTask& task : job.tasks) {
        for (int frame : task.frames) {
            if (!missing.contains(frame)) continue;
            auto state = states.find(task.index);
            std::error_code error;
            std::string log = taskLog(job, task.index);
            // With an error_code, exists() returns false instead of throwing when the log's path
            // cannot be examined.
            result.failures.push_back({frame, task.index, state == states.end() ? std::string() : state->second, log,
                                       std::filesystem::exists(log, error)});
        }
    }
    std::sort(result.failures.begin(), result.failures.end(),
              [](const FrameFailure& a, const FrameFailure& b) { return a.frame < b.frame; });
    return result;
}

} // namespace vellomar::cluster
