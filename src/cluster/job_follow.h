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
    std::string jobId;
    int task = 0;
    std::string state; // the task's final state (squeue's, else sacct's); empty when it left the queue unseen
    std::string log;   // the task's log file
    bool logWritten = false;
};

struct FollowResult {
    bool stopped = false;               // the caller stopped following; the job goes on
    std::string lost;                   // what squeue said when the controller could not be reached for long
    std::vector<std::string> pictures;  // every frame asked for that is there, in frame order
    std::vector<FrameFailure> failures; // in frame order; empty when stopped or lost
};

// Follows the submitted job array until no task can still write a frame or every frame is
// written. squeue gives the tasks' states, polled every pollEvery at first and less often as the
// hours pass; a task that has left the queue has ended (cancelled, failed, or finished long ago),
// its final state read from sacct where the cluster keeps accounts. The frame files alone decide
// what was rendered. Progress goes to the observer as frames come ("3 of 6 frames, 2 running,
// 1 waiting"); its cancelRequested() stops the following, not the job. When squeue fails for
// squeueGrace on end while no frame comes, following ends with `lost` set; the job may go on.
FollowResult followJob(const ClusterJob& job, render::RenderObserver& observer,
                       std::chrono::milliseconds pollEvery = std::chrono::milliseconds(1000),
                       std::chrono::milliseconds squeueGrace = std::chrono::seconds(60));

struct VideoFollowResult {
    bool stopped = false;
    bool made = false;  // the video is there, written by its job
    std::string state;  // the job's final state; empty when it left the queue unseen
    std::string lost;   // what squeue said when the controller could not be reached for long
};

// Follows the job that makes the video until it has ended; its log tells whether it wrote the video.
VideoFollowResult followVideo(const ClusterJob& job, render::RenderObserver& observer,
                              std::chrono::milliseconds pollEvery = std::chrono::milliseconds(1000),
                              std::chrono::milliseconds squeueGrace = std::chrono::seconds(60));

} // namespace vellomar::cluster
