#pragma once

#include "convert/surface.h"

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

// An object's surface line as CAD shows it (in the basic output: its layer's line, above). Layer
// "GLASS" stays glass. An object that inherits (colour BYBLOCK, or layer "0" and colour BYLAYER,
// inside a block) gets no line: the reference that places the block carries the texture, and
// POV-Ray gives it to the objects without one inside. Otherwise the layer's texture (layer "0"
// too, declared as V_0), with the object's own colour as its pigment when it has one; BYBLOCK
// among the drawing's own entities is white, colour 7.
void appendSurfaceLine(std::string& out, std::string_view layer, const EntityColour& colour, int level,
                       const ConversionOptions& options, EntityScope scope);
inline void appendSurfaceLine(std::string& out, const Surface& surface, int level, const ConversionOptions& options,
                              EntityScope scope) {
    appendSurfaceLine(out, surface.layer, surface.colour, level, options, scope);
}

// The layer whose declaration that line names, or empty text when it names none.
std::string_view surfaceLineLayer(std::string_view layer, const EntityColour& colour, const ConversionOptions& options,
                                  EntityScope scope);
} // namespace vellomar
