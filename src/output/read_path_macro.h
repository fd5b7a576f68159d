#pragma once

#include <string>

namespace vellomar {

// The POV-Ray macro that the object include file carries so that a camera follows its path files
// frame by frame: 21 lines, each ending in LF. ReadPath ("c","house") opens housec.path and
// produces "location", "sky" or "look_at" (kind "c", "s" or "t") with the point of the current
// frame. The frame is POV-Ray's frame number, not one computed back from the clock: POV-Ray keeps
// clock_delta to six digits only, so that int(clock / clock_delta) falls one short for many frames
// of a 24- or 48-frame animation. A still render (frame number 0) takes the first point.
std::string buildReadPathMacro();

} // namespace vellomar
