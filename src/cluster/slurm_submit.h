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
    int framesPerTask = 1;
};

// A submitted job array and what it renders.
struct ClusterJob {
    std::string jobId;       // empty when every frame was there already and nothing was submitted
    std::string jobScript;   // beside the scene: SCENE.sbatch
    std::string logFolder;   // beside the scene: SCENE-logs, one log per task
    std::string pictureBase; // "out/fly.png" for the frames out/fly01.png ... (the settings file's path with .png)
    render::FrameRange frames;    // the frames asked for
    int lastFrame = 1;            // the animation's last frame
    std::vector<int> present;     // frames whose pictures were complete already: left out
    std::vector<FrameTask> tasks; // the array's tasks and their frames
};

// The picture of a frame, and the log of a task.
std::string framePicture(const ClusterJob& job, int frame);
std::string taskLog(const ClusterJob& job, int task);

// Writes the job script beside the scene, creates the log folder and submits one job array
// (sbatch, arguments as a list) for the frames whose pictures are missing or incomplete; submits
// nothing when none is. Throws ClusterError (no sbatch, a refused job, a job script or log folder
// that cannot be written) or RenderError (settings that cannot be read, frames outside the
// animation).
ClusterJob submitFrames(const ClusterRequest& request);

} // namespace vellomar::cluster
