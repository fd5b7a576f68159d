#pragma once

#include "render/render_request.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellomar::render {

// What an animation settings file declares, read as POV-Ray reads it (keys in any case, a value
// quoted or ended by ";"), with POV-Ray's defaults for what is missing.
struct Animation {
    std::string scene; // Input_File_Name, in the settings file's folder; empty when it names none
    FrameRange frames; // Initial_Frame, Final_Frame (1, 1)
    double clockStart = 0, clockEnd = 1; // Initial_Clock, Final_Clock
};

// Throws RenderError when the file cannot be read.
Animation readAnimation(const std::string& settingsFile);
FrameRange readFrameRange(const std::string& settingsFile);

// The animation as POV-Ray's options, for a run that is handed its scene on its own rather than
// through the settings file: "+KFI1" "+KFF24" "+KI0" "+KF1".
std::vector<std::string> animationOptions(const Animation& animation);

// Throws RenderError unless the frames are a range within the animation's.
void checkFramesInAnimation(FrameRange frames, FrameRange animation);

// The path with the extension of its file part (from its last dot on) replaced by `extension`,
// which is added when there is none: ("out/fly.ini", ".png") gives "out/fly.png", ("fly.ini", "")
// gives "fly".
std::string withExtension(std::string_view path, std::string_view extension);

// The picture of one frame as POV-Ray names it: the frame number, padded with zeros to as many
// digits as the animation's last frame has, before the extension ("fly.png", 3, 24: "fly03.png").
std::string framePictureName(std::string_view base, int frame, int lastFrame);

} // namespace vellomar::render
