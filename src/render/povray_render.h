#pragma once

#include "render/render_observer.h"
#include "render/render_request.h"

#include <string>
#include <vector>

namespace vellomar::render {

// Renders one picture of a scene with POV-Ray (povrayProgram()), run in the scene's folder. POV-Ray
// writes into a temporary file there, which replaces the picture only once it is complete: a
// failed or cancelled render leaves an earlier picture as it was. Throws RenderError.
RenderResult renderPicture(const PictureRequest& request, RenderObserver& observer);

// Renders frames of an animation through its settings file, each frame as renderPicture does.
// Frames finished before a failure or a cancel stay. Throws RenderError.
RenderResult renderFrames(const FramesRequest& request, RenderObserver& observer);

// POV-Ray's options for the picture's size and quality, the same for every way of rendering so
// that a frame comes out alike wherever it is rendered: "+W800" "+H600" "-D" "+FN" "+A0.3".
std::vector<std::string> qualityOptions(const RenderSettings& settings);

// The processors this program may run on.
int processorCount();

} // namespace vellomar::render
