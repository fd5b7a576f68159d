#pragma once

#include <string>

namespace vellomar::cluster {

// True when the file is a PNG picture written to its end: the PNG signature first and the IEND
// chunk last. A picture cut short (a node that died while copying it) is no frame.
bool isCompletePicture(const std::string& path);

} // namespace vellomar::cluster
