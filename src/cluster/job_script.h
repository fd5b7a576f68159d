#pragma once

#include "cluster/frame_tasks.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellomar::cluster {

// What the job script of an array renders: each task, in the scene's folder, its frames of the
// animation, one POV-Ray run per frame.
struct JobScript {
    std::string sceneFolder;           // absolute; the nodes must see it at the same path
    std::string settingsFile;          // the .ini, by its name in that folder
    std::string pictureStem;           // "fly": the frames are fly01.png ... in that folder
    int lastFrame = 1;                 // the animation's, whose digits the frame numbers are padded to
    std::string povray = "povray";     // the program the nodes run
    std::vector<std::string> options;  // POV-Ray's options for the picture (size, antialiasing)
    std::vector<FrameTask> tasks;
};

// The script's text: a POSIX shell script that a person can read, every name in it quoted.
std::string jobScriptText(const JobScript& script);

// A word for the shell: as it is when it holds only characters the shell takes literally,
// otherwise in single quotes.
std::string shellQuoted(std::string_view word);

} // namespace vellomar::cluster
