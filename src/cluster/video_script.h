#pragma once

#include "render/frames_video.h"

#include <string>
#include <vector>

namespace vellomar::cluster {

// The first line after the shebang and the #SBATCH lines of every job script of a video.
inline constexpr std::string_view kVideoMarker = "# vellomar-cli video of the frames of an animation";

// What the job that assembles the frames into a video runs, on a node, once the frames' jobs
// have ended well.
struct VideoScript {
    std::string sceneFolder;  // absolute; where the frames are
    render::VideoRequest video; // its pictureBase and video absolute
    std::string ffmpeg = "ffmpeg", mv = "mv", rm = "rm"; // by the paths found where the job was submitted
    std::vector<std::string> sbatchOptions;              // written as #SBATCH lines
    std::string setupFile;                               // sourced first; empty: none
};

// The script's text: checks that every frame is there, runs ffmpeg into a temporary file beside
// the video and renames it once complete; the signals Slurm sends before a kill take the
// temporary file away.
std::string videoScriptText(const VideoScript& script);

} // namespace vellomar::cluster
