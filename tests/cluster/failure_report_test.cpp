/*
 * Checks how failed frames of an animation are summed up in a few lines for the user. Each case
 * hands failureLines a list of frame records and compares the whole result, so the number of
 * lines, their order and their wording all count. Frames share a line when their tasks ended
 * alike, and the numbers are then written as ranges; the state and the presence of a log choose
 * the explanation.
 */
#include "cluster/failure_report.h"

#include <gtest/gtest.h>

namespace vellomar::cluster {
namespace {

// The job comes last among the parameters so that it can default to 12, though it is the record's
// second field. Job 12 and task 2 give the log /srv/fly-logs/12_2.log.
FrameFailure failure(int frame, int task, const std::string& state, bool logWritten, const std::string& job = "12") {
    return {frame, job, task, state, "/srv/fly-logs/" + job + "_" + std::to_string(task) + ".log", logWritten};
}

TEST(FailureReport, GroupsTheFramesOfTasksThatEndedAlike) {
    std::vector<FrameFailure> cancelled;
    for (int frame = 151; frame <= 300; ++frame) cancelled.push_back(failure(frame, frame, "CANCELLED", false));
    const struct {
        const char* name;
        std::vector<FrameFailure> failures;
        std::vector<std::string> lines;
    } cases[] = {
        {"one frame", {failure(3, 2, "FAILED", true)},
         {"frame 3 was not written (task 2 FAILED): see /srv/fly-logs/12_2.log"}},
        {"a partial scancel", cancelled, {"frames 151-300 were not written (tasks 151-300 CANCELLED before they started)"}},
        {"tasks of several frames, and another state",
         {failure(1, 1, "TIMEOUT", true), failure(2, 2, "TIMEOUT", true), failure(4, 1, "TIMEOUT", true),
          failure(5, 2, "TIMEOUT", true), failure(6, 3, "FAILED", true)},
         {"frames 1-2, 4-5 were not written (tasks 1-2 TIMEOUT): see /srv/fly-logs/12_TASK.log",
          "frame 6 was not written (task 3 FAILED): see /srv/fly-logs/12_3.log"}},
        {"left the queue unseen", {failure(7, 7, "", false), failure(8, 8, "", false)},
         {"frames 7-8 were not written (tasks 7-8 left the queue before they started: cancelled or failed)"}},
        {"a task that ran and left no log", {failure(2, 2, "FAILED", false)},
         {"frame 2 was not written (task 2 FAILED and wrote no log: can its node reach the scene's folder?)"}},
        {"completed without its picture", {failure(4, 4, "COMPLETED", true), failure(5, 5, "COMPLETED", true)},
         {"frames 4-5 were not written (tasks 4-5 COMPLETED, yet their pictures are not here: is the scene's folder "
          "shared with the nodes?): see /srv/fly-logs/12_TASK.log"}},
        {"two jobs", {failure(1, 1, "FAILED", true, "12"), failure(2, 1, "FAILED", true, "15")},
         {"frame 1 was not written (task 1 FAILED): see /srv/fly-logs/12_1.log",
          "frame 2 was not written (task 1 FAILED): see /srv/fly-logs/15_1.log"}},
        {"nothing", {}, {}},
    };
    // A line for one task names its real log, such as 12_2.log, while a line for several writes
    // TASK in place of the number. Equal states in jobs 12 and 15 stay on separate lines.
    for (const auto& c : cases) EXPECT_EQ(failureLines(c.failures), c.lines) << c.name;
}

} // namespace
} // namespace vellomar::cluster
