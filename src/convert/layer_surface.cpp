/*
 * Writes the line that gives an object its surface, from its layer and, in the full output, its
 * colour. Basic output goes by the layer name alone through appendLayerSurfaceLine; full output
 * asks surfaceLineLayer whether a line is due and then adds the colour. surfaceLineLayer answers
 * for both kinds of output, so its basic branch has to agree with what appendLayerSurfaceLine
 * leaves out.
 */
#include "convert/layer_surface.h"

#include "convert/pov_colour.h"
#include "convert/pov_identifier.h"
#include "foundation/conversion_options.h"
#include "foundation/indent.h"

namespace vellomar {
namespace {

constexpr std::string_view kDefaultLayer = "0";
constexpr int kWhite = 7;

bool inherits(const Surface& surface, std::string_view layer, EntityScope scope) {
    using Kind = EntityColour::Kind;
    // Inheriting applies only inside a block; elsewhere a ByBlock colour or layer "0" still gets a
    // line of its own.
    if (scope != EntityScope::Block) return false;
    return surface.colour.kind == Kind::ByBlock || (layer == kDefaultLayer && surface.colour.kind == Kind::ByLayer);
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

std::string_view surfaceLineLayer(const Surface& surface, const ConversionOptions& options, EntityScope scope) {
    // The result may view surface.layer, so it is valid only while the surface is.
    std::string_view layer = surface.layer.empty() ? kDefaultLayer : std::string_view(surface.layer);
    if (!options.layerTextures) return {};
    if (options.basicOutput) return layer == kDefaultLayer ? std::string_view() : layer;
    // GLASS is kept even where the colour is ByBlock, so that its material line is still written.
    if (layer != "GLASS" && inherits(surface, layer, scope)) return {};
    return layer;
}

void appendSurfaceLine(std::string& out, const Surface& surface, int level, const ConversionOptions& options,
                       EntityScope scope) {
    if (options.basicOutput) {
        appendLayerSurfaceLine(out, surface.layer, level, options);
        return;
    }
    std::string_view layer = surfaceLineLayer(surface, options, scope);
    if (layer.empty()) return;
    appendIndent(out, level);
    if (layer == "GLASS") {
        out += "material { GLASS }\n";
        return;
    }
    using Kind = EntityColour::Kind;
    out += "texture { ";
    appendPovIdentifier(out, layer);
    const EntityColour& colour = surface.colour;
    // ByLayer adds no pigment and leaves the layer's texture as declared. Otherwise an index of 1
    // is written as colour 1, while ByBlock, which gets here only outside a block, is written as
    // 7.
    if (colour.kind != Kind::ByLayer) {
        out += " pigment { color ";
        if (colour.kind == Kind::True) appendRgbColour(out, colour.value);
        else appendIndexColour(out, colour.kind == Kind::Index ? static_cast<int>(colour.value) : kWhite);
        out += " }";
    }
    out += " }\n";
}

} // namespace vellomar
