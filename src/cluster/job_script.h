#pragma once

#include "cluster/frame_tasks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar::cluster {

// The first line after the shebang and the #SBATCH lines of every job script of frames; the
// POV-Ray options for the picture follow it on the same line. It tells a job of a scene's frames
// among the others of its user.
inline constexpr std::string_view kFramesMarker = "# vellomar-cli frames of an animation:";

// The programs a task runs besides POV-Ray, by the paths found where the job was submitted.
struct NodePrograms {
    std::string povray = "povray"; // a bare name when not found there: the node's PATH decides
    std::string mv = "mv", rm = "rm", cp = "cp", mkdir = "mkdir";
};

// What the job script of an array renders: each task, in the scene's folder, its frames of the
// animation, one POV-Ray run per frame.
struct JobScript {
    std::string sceneFolder;           // absolute; the nodes must see it at the same path
    std::string settingsFile;          // the .ini, by its name in that folder: which animation it is
    std::string sceneFile;             // absolute: the .pov, which POV-Ray reads from a descriptor
    std::vector<std::string> animation; // POV-Ray's options for the animation's frames and clock
    std::string pictureStem;           // "fly": the frames are fly01.png ... in that folder
    int lastFrame = 1;                 // the animation's, whose digits the frame numbers are padded to
    NodePrograms programs;
    std::vector<std::string> options;  // POV-Ray's options for the picture (size, antialiasing)
    std::vector<FrameTask> tasks;
    std::vector<std::string> sbatchOptions; // written as #SBATCH lines, where a line can hold them
    std::string setupFile;                  // absolute; sourced before the first frame; empty: none
};

// The script's text: a POSIX shell script that a person can read, every name in it quoted.
std::string jobScriptText(const JobScript& script);

// The lines of a job script that set `host` and source the file $setup names, if any, before
// anything else; a script that is not there or fails ends the job.
std::string_view setupSection();

// The lines that trap the signals Slurm sends before it kills a job: they stop the program the
// script runs in the background ($pid), call the script's own cleanUp and end the script.
std::string_view stopSection();

// A word for the shell: as it is when it holds only characters the shell takes literally,
// otherwise in single quotes.
std::string shellQuoted(std::string_view word);

// The "#SBATCH" line that gives sbatch the argument as it is; nullopt for one that no such line
// can hold (a line break, or a word sbatch takes for the start of another job).
std::optional<std::string> sbatchLine(std::string_view argument);

// The frames of a task, from a job script this program wrote: task index and its frames, in
// the order of the script's table.
std::vector<FrameTask> parseTaskTable(std::string_view script);

} // namespace vellomar::cluster
