#include "output/texture_library.h"

#include "convert/pov_identifier.h"
#include "output/layer_use.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "foundation/paths.h"
#include "output/output_context.h"

#include <cmath>
#include <filesystem>

namespace vellomar {
namespace {

// The colour names of colors.inc for the AutoCAD colour numbers 0 to 9; 10 and above are White.
constexpr std::string_view kColourNames[] = {"Black", "Red",     "Yellow", "Green", "Turquoise",
                                             "Blue",  "Magenta", "White",  "Grey",  "DimGrey"};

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

std::string pigmentLine(std::string_view colourLine) {
    double number = std::fabs(readLenient(colourLine));
    double rounded = std::nearbyint(number); // halves to the even neighbour
    std::string_view name = "White";
    if (rounded < 10) name = kColourNames[static_cast<int>(rounded)];
    return indent(1) + "pigment { color " + std::string(name) + " }";
}

// A layer's entry from its name group: the name is followed by the flags (70), then the colour (62).
void writeLayer(const Record& record, size_t nameGroup, OutputFile& library, LayerUse& layers) {
    std::string_view name = record[nameGroup].value;
    if (name.empty() || name == "0") return;
    if (name == "GLASS") {
        library.write(glassMaterial(povIdentifier(name)));
    } else {
        std::string_view colour = nameGroup + 2 < record.size() ? record[nameGroup + 2].value : std::string_view();
        library.print("#declare " + povIdentifier(name) + " = texture {");
        library.print(pigmentLine(colour));
        library.print("}\n");
    }
    layers.noteDeclared(name);
}

void writeLayers(RecordSource& records, OutputFile& library, LayerUse& layers) {
    for (;;) {
        const Record& record = records.next();
        if (record.type() == "ENDTAB" || atBlocksOrEntities(records)) return;
        for (size_t i = 0; i < record.size(); ++i)
            if (record[i].code == 2) writeLayer(record, i, library, layers);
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

std::string textureLibraryPath(std::string_view outputPath) { return withoutExtension(outputPath) + "T.inc"; }

void requireKeptLibrary(const std::string& libraryPath) {
    std::error_code error;
    if (std::filesystem::is_regular_file(libraryPath, error)) return;
    throw ConversionError(ErrorKind::BadInput, "the texture library " + libraryPath +
                                                   " is to be kept but does not exist: let the conversion write a "
                                                   "new one");
}

void writeTextureFile(OutputContext& ctx, LayerUse& layers) {
    RecordSource& records = ctx.records;
    std::string libraryPath = textureLibraryPath(ctx.outputPath);
    bool found = findNamed(records, "SECTION", "TABLES") && findNamed(records, "TABLE", "LAYER");

    OutputFile library(ctx.outputs, libraryPath);
    layers.noteLibraryWritten();
    library.print("#include \"colors.inc\"\n#include \"textures.inc\"\n");
    if (found) {
        writeLayers(records, library, layers);
    } else {
        library.write(glassMaterial("GLASS"));
        layers.noteDeclared("GLASS");
    }
    library.close();
}

} // namespace vellomar
