#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct ConversionOptions;

// The line naming the layer's surface ("texture { WALL }", "material { GLASS }") at the given
// level, ending in LF; empty when layer textures are off, for layer "0" and for a record without
// a layer (DXF's default layer is "0").
std::string layerSurfaceLine(std::string_view layer, int level, const ConversionOptions& options);

// The same line appended to out (nothing appended when the line is empty).
void appendLayerSurfaceLine(std::string& out, std::string_view layer, int level, const ConversionOptions& options);
} // namespace vellomar
