#pragma once

#include "render/render_request.h"

#include <string>
#include <string_view>

namespace vellomar::render {

// The frames an animation settings file declares (Initial_Frame, Final_Frame; POV-Ray's default
// of 1 for one that is missing). Throws RenderError when the file cannot be read.
FrameRange readFrameRange(const std::string& settingsFile);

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
