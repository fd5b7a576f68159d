/*
 * Turns a run of already rendered, numbered pictures into one MP4 by running ffmpeg as a child
 * process. makeVideo finds the program, checks that the pictures of the requested frames are
 * there, and runs it through PovrayProcess with the list that videoArguments builds. The picture
 * names checked and the pattern handed to ffmpeg both take their number of digits from lastFrame,
 * so the two must change together.
 */
#include "render/frames_video.h"

#include "render/animation_frames.h"
#include "render/povray_process.h"
#include "render/render_error.h"

#include "foundation/paths.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace vellomar::render {
namespace {

namespace fs = std::filesystem;

// ffmpeg reads "%" in an image sequence's name as the start of the number's place, so a literal
// one is written twice: "50%" becomes "50%%".
std::string doubledPercents(const std::string& text) {
    std::string doubled;
    for (char c : text) doubled += c == '%' ? std::string("%%") : std::string(1, c);
    return doubled;
}

// An absolute name, so that ffmpeg reads it as a file of that name whatever it begins with.
std::string fileUrl(const std::string& path) { return "file:" + fs::absolute(path).lexically_normal().string(); }

} // namespace

// For "out/fly.png" with last frame 24 the stem is "out/fly", the extension ".png" and the digits
// "2", so the pattern ends in "out/fly%02d.png".
std::vector<std::string> videoArguments(const VideoRequest& request, const std::string& output) {
    std::string stem = withExtension(request.pictureBase, "");
    std::string extension = request.pictureBase.substr(stem.size());
    std::string digits = std::to_string(std::to_string(request.lastFrame).size());
    std::string pattern = fileUrl(doubledPercents(stem)) + "%0" + digits + "d" + doubledPercents(extension);
    // The start number and the count limit the sequence to the request: frames 3 to 7 give start 3
    // and 5 frames, even when later pictures lie in the folder.
    return {"-nostdin", "-hide_banner", "-loglevel", "error", "-y",
            "-framerate", std::to_string(kVideoFrameRate),
            "-start_number", std::to_string(request.frames.first),
            "-f", "image2", "-i", pattern,
            "-frames:v", std::to_string(request.frames.last - request.frames.first + 1),
            "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2",
            "-c:v", "libx264", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
            "-f", "mp4", fileUrl(output)};
}

std::string ffmpegProgram() {
    const char* chosen = std::getenv("VELLOMAR_FFMPEG");
    // A variable that is set but empty counts as unset.
    return chosen && *chosen ? std::string(chosen) : std::string("ffmpeg");
}

std::string ffmpegMissingMessage(const std::string& program) {
    return "ffmpeg is not installed: there is no program \"" + program +
           "\" to make the video with (on Debian: apt-get install ffmpeg)";
}

void makeVideo(const VideoRequest& request) {
    std::string program = ffmpegProgram();
    if (findProgram(program).empty()) throw RenderError(RenderErrorKind::ProgramMissing, ffmpegMissingMessage(program));
    // Checked before ffmpeg starts, because an image sequence simply ends at a gap; this way the
    // missing frame is named.
    for (int frame = request.frames.first; frame <= request.frames.last; ++frame) {
        std::string picture = framePictureName(request.pictureBase, frame, request.lastFrame);
        std::error_code error;
        if (!fs::is_regular_file(picture, error))
            throw RenderError(RenderErrorKind::Failed, "cannot make the video " + request.video + ": frame " +
                                                           std::to_string(frame) + " (" + picture + ") is not there");
    }
    // The temporary file lies in the video's own folder so that the rename stays within one file
    // system.
    std::string folder = getFolderPart(request.video);
    std::string temporary = (folder.empty() ? std::string() : folder + (folder.ends_with('/') ? "" : "/")) +
                            ".vellomar-video-" + std::to_string(::getpid()) + "-part.mp4";
    std::string said;
    int status = 0;
    {
        PovrayProcess ffmpeg(program, videoArguments(request, temporary), "");
        // The output is read to its end before waiting: a full pipe would block ffmpeg and it
        // would never exit.
        while (ffmpeg.readOutput([&](std::string_view line) {
            if (said.size() < 4096) said.append(line).push_back('\n');
        })) {
        }
        status = ffmpeg.wait();
    }
    std::error_code error, ignored;
    if (status == 0) fs::rename(temporary, request.video, error);
    if (status != 0 || error) {
        // A second error code is used here so that the rename's own error is still there for the
        // message below.
        fs::remove(temporary, ignored);
        while (!said.empty() && said.back() == '\n') said.pop_back();
        throw RenderError(RenderErrorKind::Failed,
                          "cannot make the video " + request.video + ": " +
                              (status != 0 ? "ffmpeg failed (exit status " + std::to_string(status) + ")" +
                                                 (said.empty() ? "" : ": " + said)
                                           : error.message()));
    }
}

} // namespace vellomar::render
