#pragma once

#include <string>

namespace vellomar {

// The POV-Ray macro that the object include file carries so that a camera follows its path files
// frame by frame: 21 lines, each ending in LF.
std::string buildReadPathMacro();

} // namespace vellomar
