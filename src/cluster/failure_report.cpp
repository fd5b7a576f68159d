/*
 * Turns the frames a job left unwritten into lines for a person to read. failureLines gathers
 * failures that share job, state and log presence, then words each group: why gives the cause from
 * the state, and logPattern names the logs when several tasks share a line. Nothing is kept
 * between calls, and an empty input gives no lines.
 */
#include "cluster/failure_report.h"

#include "cluster/frame_tasks.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vellomar::cluster {
namespace {

struct Group {
    std::vector<int> frames, tasks;
};

// Sorting comes first because std::unique drops only neighbouring equals. A task missing two
// frames is listed twice, so tasks 2, 2, 3 become 2, 3 and count as two.
std::vector<int> sortedUnique(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// "/srv/fly-logs/1234_TASK.log" for the log "/srv/fly-logs/1234_7.log" of task 7.
std::string logPattern(const FrameFailure& failure) {
    // The leading underscore keeps task 7 from matching "1234_17.log". A log named otherwise comes
    // back whole.
    std::string suffix = "_" + std::to_string(failure.task) + ".log";
    if (!failure.log.ends_with(suffix)) return failure.log;
    return failure.log.substr(0, failure.log.size() - suffix.size()) + "_TASK.log";
}

std::string why(const std::string& state, bool logWritten, const std::string& tasks, bool several) {
    std::string their = several ? "their" : "its";
    if (logWritten) {
        if (state == "COMPLETED")
            return tasks + " COMPLETED, yet " + their + (several ? " pictures are" : " picture is") +
                   " not here: is the scene's folder shared with the nodes?";
        return tasks + " " + (state.empty() ? std::string("left the queue") : state);
    }
    if (state.empty()) return tasks + " left the queue before " + (several ? "they" : "it") + " started: cancelled or failed";
    if (state == "CANCELLED") return tasks + " CANCELLED before " + (several ? "they" : "it") + " started";
    if (state == "FAILED" || state == "COMPLETED")
        return tasks + " " + state + " and wrote no log: can " + their + (several ? " nodes" : " node") +
               " reach the scene's folder?";
    return tasks + " " + state + ", no log";
}

} // namespace

std::vector<std::string> failureLines(const std::vector<FrameFailure>& failures) {
    // Groups in the order of their first frame: the failures come in frame order.
    std::map<std::tuple<std::string, std::string, bool>, size_t> index;
    // The pointers refer into failures, so that vector must stay unchanged until the lines are
    // built. A group's first failure supplies the state and log for its line.
    std::vector<std::pair<const FrameFailure*, Group>> groups;
    for (const FrameFailure& failure : failures) {
        auto key = std::make_tuple(failure.jobId, failure.state, failure.logWritten);
        // groups.size() is the position a new group is about to take; for a known key, try_emplace
        // leaves the stored position alone.
        auto [found, added] = index.try_emplace(key, groups.size());
        if (added) groups.push_back({&failure, {}});
        Group& group = groups[found->second].second;
        group.frames.push_back(failure.frame);
        group.tasks.push_back(failure.task);
    }
    std::vector<std::string> lines;
    for (auto& [first, group] : groups) {
        std::vector<int> frames = sortedUnique(group.frames), tasks = sortedUnique(group.tasks);
        bool severalFrames = frames.size() > 1, severalTasks = tasks.size() > 1;
        std::string line = std::string(severalFrames ? "frames " : "frame ") + frameList(frames) +
                           (severalFrames ? " were" : " was") + " not written (";
        line += why(first->state, first->logWritten, (severalTasks ? "tasks " : "task ") + frameList(tasks), severalTasks);
        line += ")";
        if (first->logWritten) line += ": see " + (severalTasks ? logPattern(*first) : first->log);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace vellomar::cluster
