#include "output/texture_library.h"

#include "convert/aci_palette.h"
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
#include "view/view_scene_builder.h"

#include <cmath>
#include <filesystem>

namespace vellomar {
namespace {

// The block pass and the entity loop read on from where this pass stops, and the input never
// rewinds: the pass must not read into the sections they need.
bool atBlocksOrEntities(const RecordSource& records) {
    const std::string& section = records.section();
    return section == "BLOCKS" || section == "ENTITIES";
}

// Reads on to the item of type `opener` ("SECTION", "TABLE") whose name (group 2) is `name`. False
// when the BLOCKS or ENTITIES section begins first.
bool findNamed(RecordSource& records, std::string_view opener, std::string_view name) {
    for (;;) {
        const Record& record = records.next();
        if (atBlocksOrEntities(records)) return false;
        if (record.type() == opener && record.value(2) == name) return true;
    }
}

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

// A layer's entry from its name group: the name is followed by the flags (70), then the colour (62).
// The full output declares layer "0" too (as V_0), for the objects of the drawing that stand on it.
void writeLayer(const Record& record, size_t nameGroup, OutputFile& library, LayerUse& layers, bool basicOutput) {
    std::string_view name = record[nameGroup].value;
    if (name.empty() || (basicOutput && name == "0")) return;
    if (name == "GLASS") {
        library.write(glassMaterial(povIdentifier(name)));
    } else {
        std::string_view colour = nameGroup + 2 < record.size() ? record[nameGroup + 2].value : std::string_view();
        if (!basicOutput && record.type() == "LAYER" && record.find(62)) colour = record.value(62);
        library.print("#declare " + povIdentifier(name) + " = texture {");
        library.print(pigmentLine(colour, record.type() == "LAYER" ? record.value(420) : std::string_view(),
                                  basicOutput));
        library.print("}\n");
    }
    layers.noteDeclared(name);
}

// The colour the 3D view shows a layer in: its true colour, else its palette colour.
void noteLayerColour(const Record& record, ViewSceneBuilder& view) {
    if (record.type() != "LAYER" || record.value(2).empty()) return;
    std::string_view trueColour = record.value(420);
    if (!trueColour.empty()) {
        view.setLayerColour(record.value(2), readEntityColour({}, trueColour).value);
        return;
    }
    const double index = std::nearbyint(std::fabs(readLenient(record.value(62))));
    view.setLayerColour(record.value(2), aciRgb(index >= 1 && index < 256 ? static_cast<int>(index) : 7));
}

void writeLayers(RecordSource& records, OutputFile& library, LayerUse& layers, bool basicOutput,
                 ViewSceneBuilder* view) {
    for (;;) {
        const Record& record = records.next();
        if (record.type() == "ENDTAB" || atBlocksOrEntities(records)) return;
        for (size_t i = 0; i < record.size(); ++i)
            if (record[i].code == 2) writeLayer(record, i, library, layers, basicOutput);
        if (view) noteLayerColour(record, *view);
    }
}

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

void writeTextureFile(OutputContext& ctx, LayerUse& layers) {
    RecordSource& records = ctx.records;
    std::string libraryPath = ctx.files.library();
    bool found = findNamed(records, "SECTION", "TABLES") && findNamed(records, "TABLE", "LAYER");

    OutputFile library(ctx.outputs, libraryPath);
    layers.noteLibraryWritten();
    library.print("#include \"colors.inc\"\n#include \"textures.inc\"\n");
    if (found) {
        writeLayers(records, library, layers, ctx.options.basicOutput, ctx.view);
    } else {
        library.write(glassMaterial("GLASS"));
        layers.noteDeclared("GLASS");
    }
    library.close();
}

} // namespace vellomar
