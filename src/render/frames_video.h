#pragma once

#include "render/render_request.h"

#include <string>
#include <vector>

namespace vellomar::render {

// A video of rendered frames, assembled by ffmpeg (Debian's ffmpeg, with libx264).
struct VideoRequest {
    std::string pictureBase; // "out/fly.png" for the frames out/fly01.png ...
    FrameRange frames;       // the frames the video shows, one after the other
    int lastFrame = 1;       // the animation's, whose digits the frame numbers are padded to
    std::string video;       // the .mp4 to write
};

// The frames a second that the video shows: POV-Ray's animations know none, film's is 24.
inline constexpr int kVideoFrameRate = 24;

// ffmpeg's arguments, one list element each: the frames as an image sequence, H.264 in an MP4
// container that every player opens (yuv420p, an odd width or height padded by a pixel), written
// to `output`. Names go to ffmpeg as files ("file:"), never as another protocol, with a "%" of the
// pictures' name doubled.
std::vector<std::string> videoArguments(const VideoRequest& request, const std::string& output);

// The program that makes videos: the environment variable VELLOMAR_FFMPEG when set, else "ffmpeg".
std::string ffmpegProgram();

// What is said when ffmpeg cannot be found: "ffmpeg is not installed: ... (on Debian: apt-get install ffmpeg)".
std::string ffmpegMissingMessage(const std::string& program);

// Makes the video here: ffmpeg writes into a temporary file beside it, which replaces the video
// only once it is complete. Throws RenderError (no ffmpeg, a frame missing, ffmpeg failing, with
// what it said).
void makeVideo(const VideoRequest& request);

} // namespace vellomar::render
