#include "convert/layer_surface.h"

namespace vellomar {
// Stand-in until layer surfaces are built.
std::string layerSurfaceLine(std::string_view, int, Host&) { return {}; }
} // namespace vellomar
