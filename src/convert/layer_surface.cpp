#include "convert/layer_surface.h"

#include "convert/pov_identifier.h"
#include "shell/host.h"
#include "shell/indent.h"

namespace vellomar {

std::string layerSurfaceLine(std::string_view layer, int level, Host& host) {
    std::string line;
    appendLayerSurfaceLine(line, layer, level, host);
    return line;
}

void appendLayerSurfaceLine(std::string& out, std::string_view layer, int level, Host& host) {
    if (!host.runSetting(RunSetting::LayerTextures)) return;
    // The texture library declares "GLASS" as a material and every other layer but "0" as a texture.
    std::string_view kind;
    if (layer == "GLASS") kind = "material { ";
    else if (layer == "0" || layer.empty()) return;
    else kind = "texture { ";
    appendIndent(out, level);
    out += kind;
    out += povIdentifier(layer);
    out += " }\n";
}

} // namespace vellomar
