#pragma once

#include "cluster/frame_tasks.h"
#include "render/render_request.h"

#include <optional>
#include <string>
#include <vector>

namespace vellomar::cluster {

// Frames of an animation to render on a Slurm cluster, one job array for them all.
struct ClusterRequest {
    std::string settingsFile; // the .ini; its folder must be on a file system the nodes share
    render::RenderSettings settings;
    std::optional<render::FrameRange> frames; // a part of the animation; all of its frames when absent
    std::string partition;                    // empty: the cluster's default partition
    int framesPerTask = 0; // 0: as many tasks as the partition runs at once, within the array's limit
    int maxRunning = 0;    // tasks running at once; 0: no cap
    int cpusPerTask = 0;   // POV-Ray's threads; 0: the cluster's default (one)
    std::string time, memory, account, qos;  // sbatch's --time, --mem, --account, --qos; empty: the cluster's
    std::vector<std::string> sbatchOptions;  // more arguments for sbatch, each as it is
    std::string setupFile; // sourced by each task before its first frame; empty: none
    std::string video;     // an .mp4 that a job makes of the frames once their jobs have ended well; empty: none
};

// One job array of the scene's frames: its id and which task renders which frames.
struct ArrayJob {
    std::string id;
    std::vector<FrameTask> tasks;
};

// A submitted job array and what it renders. Every path is absolute.
struct ClusterJob {
    std::string jobId;       // empty when every frame was there already and nothing was submitted
    std::string sceneFolder; // where the tasks run
    std::string stem;        // "fly": the scene's name without its extension
    std::string jobScript;   // beside the scene: SCENE.sbatch
    std::string logFolder;   // beside the scene: SCENE-logs, one log per task
    std::string pictureBase; // "/srv/out/fly.png" for the frames /srv/out/fly01.png ...
    render::FrameRange frames;    // the frames asked for
    int lastFrame = 1;            // the animation's last frame
    std::vector<int> present;     // frames whose pictures were complete already: left out
    std::vector<FrameTask> tasks; // the array's tasks and their frames
    std::vector<ArrayJob> earlier; // jobs in the queue already that render other frames asked for
    std::string video;             // the video asked for, absolute; empty: none
    std::string videoScript;       // beside the scene: SCENE-video.sbatch
    std::string videoJobId;        // the job that makes it
};

// The log of the job that makes the video.
std::string videoLog(const ClusterJob& job);

// The picture of a frame, and the log of a task of a job.
std::string framePicture(const ClusterJob& job, int frame);
std::string taskLog(const ClusterJob& job, const std::string& jobId, int task);

// Writes the job script beside the scene, creates the log folder and submits one job array
// (sbatch, arguments as a list) for the frames whose pictures are missing or incomplete and that
// no job of the scene in the queue renders (those jobs are in `earlier`); submits nothing when
// there is none. Leftovers of killed tasks of jobs no longer queued are removed. Without
// framesPerTask the array has as many tasks as the partition runs at once (its CPUs over
// cpusPerTask, within maxRunning) and no more than the cluster's MaxArraySize takes. Throws
// ClusterError (no sbatch, a refused job, an array too large, a job script or log folder that
// cannot be written) or RenderError (settings that cannot be read, frames outside the animation).
ClusterJob submitFrames(const ClusterRequest& request);

} // namespace vellomar::cluster
