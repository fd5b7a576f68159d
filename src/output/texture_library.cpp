#include "output/texture_library.h"

#include "convert/pov_identifier.h"
#include "output/layer_use.h"
#include "shell/backup.h"
#include "shell/indent.h"
#include "shell/numbers.h"
#include "shell/output_file.h"
#include "shell/paths.h"
#include "shell/run_context.h"

#include <cmath>

namespace vellomar {
namespace {

// The colour names of colors.inc for the AutoCAD colour numbers 0 to 9; 10 and above are White.
constexpr std::string_view kColourNames[] = {"Black", "Red",     "Yellow", "Green", "Turquoise",
                                             "Blue",  "Magenta", "White",  "Grey",  "DimGrey"};

// The block pass and the entity loop read on from where this pass stops, and the input never
// rewinds: the pass must not read into the sections they need.
bool atBlocksOrEntities(const DxfInput& input) {
    const std::string& section = input.currentSection();
    return section == "BLOCKS" || section == "ENTITIES";
}

// Scans for the line `opener` ("SECTION", "TABLE") followed by "  2" and `name`; the input then
// stands just after the name line. False when the BLOCKS or ENTITIES section begins first.
bool findNamed(DxfInput& input, std::string_view opener, std::string_view name) {
    std::string_view line;
    for (;;) {
        while (line != opener) {
            line = input.readLine();
            if (atBlocksOrEntities(input)) return false;
        }
        line = input.readLine();
        if (atBlocksOrEntities(input)) return false;
        if (line != "  2") continue;
        line = input.readLine();
        if (atBlocksOrEntities(input)) return false;
        if (line == name) return true;
    }
}

std::string pigmentLine(std::string_view colourLine) {
    double number = std::fabs(readLenient(colourLine));
    double rounded = std::nearbyint(number); // halves to the even neighbour
    std::string_view name = "White";
    if (rounded < 10) name = kColourNames[static_cast<int>(rounded)];
    return indent(1) + "pigment { color " + std::string(name) + " }";
}

void writeLayers(DxfInput& input, OutputFile& library, LayerUse& layers) {
    std::string_view line = "LAYER";
    while (line != "ENDTAB" && !atBlocksOrEntities(input)) {
        if (line != "  2") {
            line = input.readLine();
            continue;
        }
        std::string name(input.readLine());
        if (name == "GLASS") {
            library.write(glassMaterial(povIdentifier(name)));
        } else if (name != "0" && !name.empty()) {
            library.print("#declare " + povIdentifier(name) + " = texture {");
        }
        // In a LAYER entry the name is followed by the 70 code and flags, then the 62 code and the colour.
        std::string_view colour;
        for (int i = 0; i < 4; ++i) colour = input.readLine();
        if (name != "GLASS" && name != "0" && !name.empty()) {
            library.print(pigmentLine(colour));
            library.print("}\n");
        }
        if (!name.empty() && name != "0") layers.noteDeclared(name);
        line = input.readLine();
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

void writeTextureFile(RunContext& ctx, LayerUse& layers) {
    DxfInput& input = ctx.reader.input();
    std::string libraryPath = withoutExtension(ctx.outputPath) + "T.inc";
    bool found = findNamed(input, "SECTION", "TABLES") && findNamed(input, "TABLE", "LAYER");

    backupFile(libraryPath);
    OutputFile library(libraryPath);
    layers.noteLibraryWritten();
    library.print("#include \"colors.inc\"\n#include \"textures.inc\"\n");
    if (found) {
        writeLayers(input, library, layers);
    } else {
        library.write(glassMaterial("GLASS"));
        layers.noteDeclared("GLASS");
    }
    library.close();
}

} // namespace vellomar
