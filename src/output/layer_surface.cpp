/*
 * Chooses and writes the line that gives an object its surface. surfaceLineLayer settles which
 * layer is named, if one is, and appendSurfaceLine turns that answer into text, adding a pigment
 * where the object has its own colour. In the basic output colour plays no part, and
 * appendLayerSurfaceLine decides from the layer name alone.
 */
#include "output/layer_surface.h"

#include "foundation/conversion_options.h"
#include "foundation/indent.h"
#include "output/pov_colour.h"
#include "output/pov_identifier.h"

namespace vellomar {
namespace {

constexpr std::string_view kDefaultLayer = "0";
constexpr int kWhite = 7;

bool inherits(const EntityColour& colour, std::string_view layer, EntityScope scope) {
    using Kind = EntityColour::Kind;
    // Among the drawing's own entities there is no block reference to inherit from, so the answer
    // there is no whatever the colour.
    if (scope != EntityScope::Block) return false;
    return colour.kind == Kind::ByBlock || (layer == kDefaultLayer && colour.kind == Kind::ByLayer);
}

} // namespace

std::string layerSurfaceLine(std::string_view layer, int level, const ConversionOptions& options) {
    std::string line;
    appendLayerSurfaceLine(line, layer, level, options);
    return line;
}

void appendLayerSurfaceLine(std::string& out, std::string_view layer, int level, const ConversionOptions& options) {
    if (!options.layerTextures) return;
    // The texture library declares "GLASS" as a material and every other layer but "0" as a texture.
    std::string_view kind;
    if (layer == "GLASS") kind = "material { ";
    else if (layer == "0" || layer.empty()) return;
    else kind = "texture { ";
    appendIndent(out, level);
    out += kind;
    appendPovIdentifier(out, layer);
    out += " }\n";
}

std::string_view surfaceLineLayer(std::string_view layer, const EntityColour& colour, const ConversionOptions& options,
                                  EntityScope scope) {
    // Comes before the inheritance test, so that an object without a layer is judged as one on
    // layer "0".
    if (layer.empty()) layer = kDefaultLayer;
    if (!options.layerTextures) return {};
    // Must name a layer exactly where appendLayerSurfaceLine writes a line: "0" gives none,
    // "GLASS" and the rest give themselves.
    if (options.basicOutput) return layer == kDefaultLayer ? std::string_view() : layer;
    if (layer != "GLASS" && inherits(colour, layer, scope)) return {};
    return layer;
}

void appendSurfaceLine(std::string& out, std::string_view entityLayer, const EntityColour& colour, int level,
                       const ConversionOptions& options, EntityScope scope) {
    if (options.basicOutput) {
        appendLayerSurfaceLine(out, entityLayer, level, options);
        return;
    }
    std::string_view layer = surfaceLineLayer(entityLayer, colour, options, scope);
    if (layer.empty()) return;
    appendIndent(out, level);
    if (layer == "GLASS") {
        out += "material { GLASS }\n";
        return;
    }
    using Kind = EntityColour::Kind;
    out += "texture { ";
    appendPovIdentifier(out, layer);
    if (colour.kind != Kind::ByLayer) {
        out += " pigment { color ";
        // BYBLOCK is what remains after true and indexed colours.
        if (colour.kind == Kind::True) appendRgbColour(out, colour.value);
        else appendPaletteColour(out, colour.kind == Kind::Index ? static_cast<int>(colour.value) : kWhite);
        out += " }";
    }
    out += " }\n";
}

} // namespace vellomar
