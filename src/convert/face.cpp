#include "convert/face.h"

namespace vellomar {
// Stand-in until faces are converted.
std::string convert3DFace(std::string_view, Host&) { return {}; }
} // namespace vellomar
