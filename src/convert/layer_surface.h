#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Host;

// The line naming the layer's surface ("texture { WALL }", "material { GLASS }") at the given
// level, ending in LF; empty when layer textures are off or for layer "0".
std::string layerSurfaceLine(std::string_view layer, int level, Host& host);
} // namespace vellomar
