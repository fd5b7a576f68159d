#pragma once

#include "cluster/slurm_submit.h"
#include "render/render_observer.h"

#include <chrono>
#include <string>
#include <vector>

namespace vellomar::cluster {

// A frame that the job did not write.
struct FrameFailure {
    int frame = 0;
    int task = 0;
    std::string state; // the task's last state as squeue showed it; empty when it never did
    std::string log;   // the task's log file
    bool logWritten = false;
};

struct FollowResult {
    bool stopped = false;              // the caller stopped following; the job goes on
    std::vector<std::string> pictures; // every frame asked for that is there, in frame order
    std::vector<FrameFailure> failures; // in frame order
};

// Follows a submitted job array until every task has ended or every frame is written: squeue
// for the tasks' states, polled every pollEvery at first and less often as the hours pass
// (a finished job's record vanishes after a few minutes), and the frame files, which alone decide
// what was rendered. Progress goes to the observer as frames come ("3 of 6 frames, 2 running,
// 1 waiting"); its cancelRequested() stops the following, not the job. Throws ClusterError when squeue fails for a minute on end.
FollowResult followJob(const ClusterJob& job, render::RenderObserver& observer,
                       std::chrono::milliseconds pollEvery = std::chrono::milliseconds(1000));

} // namespace vellomar::cluster
