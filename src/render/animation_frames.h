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

// The picture of one frame as POV-Ray names it: the frame number, padded with zeros to as many
// digits as the animation's last frame has, before the extension ("fly.png", 3, 24: "fly03.png").
std::string framePictureName(std::string_view base, int frame, int lastFrame);

} // namespace vellomar::render
