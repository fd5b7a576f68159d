#include "output/texture_library.h"

#include "convert/layer_table.h"
#include "convert/surface.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "foundation/paths.h"
#include "output/layer_use.h"
#include "output/output_context.h"
#include "output/pov_colour.h"
#include "output/pov_identifier.h"

#include <cmath>
#include <filesystem>

namespace vellomar {
namespace {

// The basic output names the colours 0 to 9 and makes the others white; the full output takes
// every index from CAD's palette, and a true colour (group 420) before the index.
std::string pigmentLine(std::string_view colourLine, std::string_view trueColour, bool basicOutput) {
    std::string line = indent(1) + "pigment { color ";
    if (!basicOutput && !trueColour.empty()) {
        appendRgbColour(line, readEntityColour({}, trueColour).value);
        return line + " }";
    }
    double number = std::fabs(readLenient(colourLine));
    double rounded = std::nearbyint(number); // halves to the even neighbour
    const int index = rounded < 256 ? static_cast<int>(rounded) : 7;
    if (!basicOutput) appendPaletteColour(line, index);
    else if (rounded >= 10) line += "White";
    else appendIndexColour(line, index);
    return line + " }";
}

// The library's declaration of a layer. The full output declares layer "0" too (as V_0), for the
// objects of the drawing that stand on it, and takes a LAYER record's own colour groups.
class LayerDeclarations : public LayerSink {
public:
    LayerDeclarations(OutputFile& library, LayerUse& layers, bool basicOutput, LayerSink* alsoTo)
        : library_(library), layers_(layers), basicOutput_(basicOutput), alsoTo_(alsoTo) {}

    void addLayer(const LayerEntry& layer) override {
        if (alsoTo_) alsoTo_->addLayer(layer);
        std::string_view name = layer.name;
        if (name.empty() || (basicOutput_ && name == "0")) return;
        if (name == "GLASS") {
            library_.write(glassMaterial(povIdentifier(name)));
        } else {
            std::string_view colour = !basicOutput_ && layer.hasColourIndex ? layer.colourIndex : layer.colourAfterFlags;
            library_.print("#declare " + povIdentifier(name) + " = texture {");
            library_.print(pigmentLine(colour, layer.trueColour, basicOutput_));
            library_.print("}\n");
        }
        layers_.noteDeclared(name);
    }

private:
    OutputFile& library_;
    LayerUse& layers_;
    bool basicOutput_;
    LayerSink* alsoTo_;
};

} // namespace

std::string glassMaterial(std::string_view identifier) {
    // POV-Ray 3.7 names the number of dispersion samples "dispersion_samples".
    return "#declare " + std::string(identifier) +
           " = material {\r\n"
           "texture { pigment { color rgbf <0.8, 0.8, 1.0, 0.8> }\r\n"
           "finish { specular 1.0 roughness 0.0005 reflection 0.2 }\r\n"
           "}\r\n"
           "interior { ior 1.5 dispersion 1.2 dispersion_samples 10 }\r\n"
           "}\r\n";
}


void requireKeptLibrary(const std::string& libraryPath) {
    std::error_code error;
    if (std::filesystem::is_regular_file(libraryPath, error)) return;
    throw ConversionError(ErrorKind::BadInput, "the texture library " + libraryPath +
                                                   " is to be kept but does not exist: let the conversion write a "
                                                   "new one");
}

void writeTextureFile(OutputContext& ctx, LayerUse& layers, LayerSink* alsoTo) {
    bool found = findLayerTable(ctx.records);

    OutputFile library(ctx.outputs, ctx.files.library());
    layers.noteLibraryWritten();
    library.print("#include \"colors.inc\"\n#include \"textures.inc\"\n");
    if (found) {
        LayerDeclarations declarations(library, layers, ctx.options.basicOutput, alsoTo);
        readLayerTable(ctx.records, declarations);
    } else {
        library.write(glassMaterial("GLASS"));
        layers.noteDeclared("GLASS");
    }
    library.close();
}

} // namespace vellomar
