#include "convert/layer_surface.h"

#include "convert/pov_identifier.h"
#include "foundation/conversion_options.h"
#include "foundation/indent.h"

namespace vellomar {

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

} // namespace vellomar
