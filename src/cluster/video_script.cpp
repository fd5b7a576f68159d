/*
 * Composes the shell script that checks an animation's frames on a node and has ffmpeg make the
 * video of them; nothing is run here. videoScriptText writes the #SBATCH lines, then the values as
 * quoted shell variables, then fixed text that refers to them by name. The order of the pieces
 * matters, as kRun leaves a loop open that kTail closes.
 */
#include "cluster/video_script.h"

#include "cluster/job_script.h"

#include "foundation/paths.h"
#include "render/animation_frames.h"

namespace vellomar::cluster {
namespace {

// The comments hold no name from outside: a line break in one would end the comment.
constexpr std::string_view kHeader =
    "# The job that assembles the frames of an animation into a video with ffmpeg, written by\n"
    "# vellomar-cli, which submits it to start once the jobs of the frames have ended well\n"
    "# (sbatch --dependency=afterok). It checks that every frame is there, and writes the video under\n"
    "# a temporary name beside it, which takes the video's name once complete.\n"
    "\n";

// Ends inside the while loop: the line that sets number, then kTail, must follow. The first line
// looks ffmpeg up again after a setup file, which may have changed PATH; when that finds none, the
// path given stays.
constexpr std::string_view kRun =
    "if [ -n \"$setup\" ] && found=$(command -v ffmpeg); then ffmpeg=$found; fi\n"
    "if ! cd \"$scene\"; then\n"
    "    echo \"vellomar: the scene's folder $scene is not there on $host: it must be on a file system the nodes share\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "if ! command -v \"$ffmpeg\" >/dev/null 2>&1; then\n"
    "    echo \"vellomar: ffmpeg is not installed on $host: there is no program $ffmpeg to run\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "missing=''\n"
    "frame=$first\n"
    "while [ \"$frame\" -le \"$last\" ]; do\n";

// Gathers all the missing frames before it gives up, so that one run names them all. The temporary
// name holds the job's id, which keeps two jobs for the same video apart; outside Slurm the
// shell's process id takes its place.
constexpr std::string_view kTail =
    "    [ -f \"$stem$number.png\" ] || missing=\"$missing $frame\"\n"
    "    frame=$((frame + 1))\n"
    "done\n"
    "if [ -n \"$missing\" ]; then\n"
    "    echo \"vellomar: the video needs frames that are not there:$missing\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "\n"
    "part=$videofolder/.vellomar-video-${SLURM_JOB_ID:-$$}-part.mp4\n"
    "cleanUp() { \"$rm\" -f -- \"$part\"; }\n";

} // namespace

std::string videoScriptText(const VideoScript& script) {
    std::string text = "#!/bin/sh\n";
    for (const std::string& option : script.sbatchOptions)
        if (std::optional<std::string> line = sbatchLine(option)) text += *line + "\n";
    text += std::string(kVideoMarker) + "\n";
    text += kHeader;
    // The setup file comes before the other assignments, so that a variable it sets under one of
    // their names, such as first, is overwritten.
    text += "setup=" + shellQuoted(script.setupFile) + "\n";
    text += setupSection();
    text += "scene=" + shellQuoted(script.sceneFolder) + "\n";
    // Without a folder, as the script has changed into the scene's folder by the time it looks for
    // frames.
    text += "stem=" + shellQuoted(getFilePart(render::withExtension(script.video.pictureBase, ""))) + "\n";
    text += "video=" + shellQuoted(script.video.video) + "\n";
    text += "videofolder=" + shellQuoted(getFolderPart(script.video.video)) + "\n";
    text += "first=" + std::to_string(script.video.frames.first) + "\n";
    text += "last=" + std::to_string(script.video.frames.last) + "\n";
    text += "ffmpeg=" + shellQuoted(script.ffmpeg) + "\n";
    text += "mv=" + shellQuoted(script.mv) + "\n";
    text += "rm=" + shellQuoted(script.rm) + "\n\n";
    text += kRun;
    // Pads to the digits of the animation's last frame, not of the last one in the video: with
    // lastFrame 120 this writes "%03d", and frame 7 becomes 007.
    text += "    number=$(printf %0" + std::to_string(std::to_string(script.video.lastFrame).size()) + "d \"$frame\")\n";
    text += kTail;
    text += stopSection();
    text += "echo \"vellomar: frames $first to $last into $video on $host\"\n";
    // Every argument as the video's own are, but the last one: the temporary file, named by the shell.
    std::vector<std::string> arguments = render::videoArguments(script.video, "/part.mp4");
    text += "\"$ffmpeg\"";
    for (size_t i = 0; i + 1 < arguments.size(); ++i) text += " " + shellQuoted(arguments[i]);
    // Runs in the background because a shell handles a signal at once during wait, but only after
    // a foreground program has ended. "file:" keeps ffmpeg from taking a colon in the path for a
    // protocol.
    text += " \"file:$part\" &\n";
    // pid is emptied after the wait, as the process it names has ended. The temporary file lies in
    // the video's own folder, so mv is a plain rename; should it fail, the job fails as it does
    // for ffmpeg.
    text += "pid=$!\n"
            "wait \"$pid\"\n"
            "status=$?\n"
            "pid=''\n"
            "if [ \"$status\" -eq 0 ] && \"$mv\" -f -- \"$part\" \"$video\"; then\n"
            "    echo \"vellomar: video written as $video\"\n"
            "else\n"
            "    \"$rm\" -f -- \"$part\"\n"
            "    echo \"vellomar: the video FAILED\" >&2\n"
            "    exit 1\n"
            "fi\n";
    return text;
}

} // namespace vellomar::cluster
