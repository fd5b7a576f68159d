#include "cluster/job_follow.h"

#include "cluster/complete_picture.h"
#include "cluster/program_output.h"
#include "cluster/queued_jobs.h"
#include "cluster/slurm_commands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

namespace vellomar::cluster {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLongestPoll = std::chrono::seconds(10);

// What is known of one task of an array.
struct Task {
    std::string jobId;
    const FrameTask* frames = nullptr;
    std::string state; // the last one seen; final once ended, unless it left the queue unseen
    bool ended = false;
};

// The tasks of every array that renders frames of the job, and what squeue and sacct say of them.
class TaskStates {
public:
    explicit TaskStates(const ClusterJob& job) {
        for (const ArrayJob& earlier : job.earlier)
            for (const FrameTask& task : earlier.tasks) tasks_.push_back({earlier.id, &task, {}, false});
        for (const FrameTask& task : job.tasks) tasks_.push_back({job.jobId, &task, {}, false});
        for (size_t i = 0; i < tasks_.size(); ++i) byKey_[{tasks_[i].jobId, tasks_[i].frames->index}] = i;
        for (const Task& task : tasks_)
            if (std::find(jobIds_.begin(), jobIds_.end(), task.jobId) == jobIds_.end()) jobIds_.push_back(task.jobId);
    }

    const std::vector<Task>& tasks() const { return tasks_; }
    bool allEnded() const {
        return std::all_of(tasks_.begin(), tasks_.end(), [](const Task& task) { return task.ended; });
    }

    // Asks squeue about every array; false with its message in `error` when the controller did not answer.
    bool poll(std::string& error) {
        bool answered = true;
        for (const std::string& id : jobIds_) {
            ProgramOutput queue = runSlurmProgram("squeue", squeueArguments(id));
            if (queue.status == 0) {
                std::map<int, std::string> seen;
                for (TaskState& state : parseTaskStates(queue.text)) seen[state.index] = std::move(state.state);
                for (Task& task : tasks_) {
                    if (task.jobId != id || task.ended) continue;
                    auto state = seen.find(task.frames->index);
                    if (state == seen.end()) leftTheQueue(task);
                    else record(task, state->second);
                }
            } else if (queue.text.find("Invalid job id") != std::string::npos) {
                // The controller has forgotten the job: every task of it has left the queue.
                for (Task& task : tasks_)
                    if (task.jobId == id && !task.ended) leftTheQueue(task);
            } else {
                answered = false;
                error = queue.text;
                while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
            }
        }
        if (unaccounted_ || !answered) askAccounts();
        return answered;
    }

    std::string progress(size_t written, size_t total) const {
        size_t running = 0, waiting = 0;
        for (const Task& task : tasks_) {
            if (task.ended) continue;
            if (task.state.empty() || task.state == "PENDING") ++waiting;
            else ++running;
        }
        std::string text = std::to_string(written) + " of " + std::to_string(total) + " frames";
        if (running > 0) text += ", " + std::to_string(running) + " running";
        if (waiting > 0) text += ", " + std::to_string(waiting) + " waiting";
        return text;
    }

private:
    void record(Task& task, const std::string& state) {
        task.state = state;
        task.ended = isFinalState(state);
    }

    // A task squeue no longer shows can write no frame: its state is the last one seen, unless
    // the accounts give its final one.
    void leftTheQueue(Task& task) {
        task.ended = true;
        if (!isFinalState(task.state)) {
            task.state.clear();
            unaccounted_ = true;
        }
    }

    // sacct, once it has answered, gives the final states that squeue did not show. A cluster
    // without accounting says so once, and is not asked again.
    void askAccounts() {
        if (accounting_ == false) return;
        ProgramOutput accounts = runSlurmProgram("sacct", sacctArguments(jobIds_));
        accounting_ = accounts.status == 0;
        if (!*accounting_) return;
        unaccounted_ = false;
        for (const AccountedTask& accounted : parseAccountedTasks(accounts.text)) {
            auto found = byKey_.find({accounted.jobId, accounted.index});
            if (found == byKey_.end() || !isFinalState(accounted.state)) continue;
            Task& task = tasks_[found->second];
            if (!task.ended || task.state.empty()) record(task, accounted.state);
        }
    }

    std::vector<Task> tasks_;
    std::map<std::pair<std::string, int>, size_t> byKey_;
    std::vector<std::string> jobIds_;
    std::optional<bool> accounting_; // unknown until sacct is first asked
    bool unaccounted_ = false;       // a task left the queue without a final state seen
};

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

FollowResult followJob(const ClusterJob& job, render::RenderObserver& observer, std::chrono::milliseconds pollEvery,
                       std::chrono::milliseconds squeueGrace) {
    FollowResult result;
    TaskStates states(job);
    std::map<int, bool> written; // frame: complete; frames once complete stay so
    for (const Task& task : states.tasks())
        for (int frame : task.frames->frames) written[frame] = false;
    size_t writtenCount = 0;
    const auto started = Clock::now();
    auto silentSince = Clock::time_point::max(); // squeue failing and no frame coming

    while (!states.tasks().empty()) {
        std::string error;
        bool answered = states.poll(error);
        size_t before = writtenCount;
        for (auto& [frame, complete] : written) {
            if (!complete && isCompletePicture(framePicture(job, frame))) {
                complete = true;
                ++writtenCount;
            }
        }
        observer.renderProgress(static_cast<double>(writtenCount) / static_cast<double>(written.size()),
                                states.progress(writtenCount, written.size()));
        if (writtenCount == written.size() || states.allEnded()) break;
        auto now = Clock::now();
        if (answered || writtenCount > before) silentSince = Clock::time_point::max();
        else if (silentSince == Clock::time_point::max()) silentSince = now;
        if (silentSince != Clock::time_point::max() && now - silentSince > squeueGrace) {
            result.lost = error;
            break;
        }
        // Once a job runs for hours, a look every few seconds is plenty.
        auto every = std::max<Clock::duration>(pollEvery, (now - started) / 60);
        if (pause(std::chrono::duration_cast<std::chrono::milliseconds>(std::min<Clock::duration>(every, kLongestPoll)),
                  observer)) {
            result.stopped = true;
            break;
        }
    }

    std::vector<int> missing;
    for (int frame = job.frames.first; frame <= job.frames.last; ++frame) {
        std::string picture = framePicture(job, frame);
        if (isCompletePicture(picture)) result.pictures.push_back(std::move(picture));
        else missing.push_back(frame);
    }
    if (result.stopped || !result.lost.empty()) return result;
    // Every task has ended: what a killed one left behind can go.
    if (states.allEnded())
        removeLeftovers(job.sceneFolder, [&](const std::string& id) {
            return std::any_of(states.tasks().begin(), states.tasks().end(),
                               [&](const Task& task) { return task.jobId == id; });
        });
    for (const Task& task : states.tasks()) {
        for (int frame : task.frames->frames) {
            if (!std::binary_search(missing.begin(), missing.end(), frame)) continue;
            std::error_code error;
            std::string log = taskLog(job, task.jobId, task.frames->index);
            result.failures.push_back(
                {frame, task.jobId, task.frames->index, task.state, log, std::filesystem::exists(log, error)});
        }
    }
    std::sort(result.failures.begin(), result.failures.end(),
              [](const FrameFailure& a, const FrameFailure& b) { return a.frame < b.frame; });
    return result;
}

VideoFollowResult followVideo(const ClusterJob& job, render::RenderObserver& observer,
                              std::chrono::milliseconds pollEvery, std::chrono::milliseconds squeueGrace) {
    VideoFollowResult result;
    auto failingSince = Clock::time_point::max();
    observer.renderProgress(0, "making the video");
    while (true) {
        ProgramOutput queue = runSlurmProgram(
            "squeue", {"--noheader", "--states=all", "--jobs=" + job.videoJobId, "--format=%T"});
        std::string state = queue.text.substr(0, queue.text.find('\n'));
        if (queue.status == 0 || queue.text.find("Invalid job id") != std::string::npos) {
            failingSince = Clock::time_point::max();
            if (queue.status != 0 || state.empty()) break; // it has left the queue
            result.state = state;
            if (isFinalState(state)) break;
        } else {
            auto now = Clock::now();
            if (failingSince == Clock::time_point::max()) failingSince = now;
            if (now - failingSince > squeueGrace) {
                result.lost = queue.text.substr(0, queue.text.find('\n'));
                return result;
            }
        }
        if (pause(pollEvery, observer)) {
            result.stopped = true;
            return result;
        }
    }
    std::ifstream log(videoLog(job));
    std::string line;
    while (std::getline(log, line)) result.made = result.made || line.starts_with("vellomar: video written as ");
    std::error_code error;
    result.made = result.made && std::filesystem::exists(job.video, error);
    if (!isFinalState(result.state)) result.state.clear();
    return result;
}

} // namespace vellomar::cluster
