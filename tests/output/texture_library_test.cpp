/*
 * Runs the texture pass alone on small DXF drawings and checks three results: the library text,
 * the layers noted as declared, and the place where the reader stops. That place matters because
 * later passes go on from the same reader. A helper struct holds the pass fixture and the layer
 * record together, so a test can write the library first and then question both. Most cases use
 * the basic output with its named colours; the full output is checked for its rgb values.
 */
#include "output/layer_use.h"
#include "output/pass_fixture.h"
#include "output/texture_library.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

using testing::dxfText;
using testing::PassFixture;
using testing::writeFile;

// Stands at the top of the library with or without a LAYER table. The named colours in the
// declarations, such as Red, come from colors.inc.
const std::string kHeader = "#include \"colors.inc\"\n#include \"textures.inc\"\n\r\n";
// A fixed material that stands in for a texture whenever a layer is called GLASS, whatever its
// colour number.
const std::string kGlass = "#declare GLASS = material {\r\n"
                           "texture { pigment { color rgbf <0.8, 0.8, 1.0, 0.8> }\r\n"
                           "finish { specular 1.0 roughness 0.0005 reflection 0.2 }\r\n"
                           "}\r\n"
                           "interior { ior 1.5 dispersion 1.2 dispersion_samples 10 }\r\n"
                           "}\r\n";

// A LAYER table entry as R12 writes it.
std::string layer(std::string_view name, std::string_view colour) {
    // The order of groups counts: the colour has to be the fourth line after the name, because the
    // pass finds it by position.
    return dxfText({"  0", "LAYER", "  2", name, " 70", "0", " 62", colour, "  6", "CONTINUOUS"});
}

// A drawing with a LAYER table of the given entries, then the BLOCKS section.
std::string drawing(const std::string& entries) {
    // The HEADER section and the LTYPE table have to be passed over before the LAYER table is
    // reached. The count 3 in group 70 stays the same however many entries a test gives, so the
    // pass must read up to ENDTAB and not rely on it.
    return dxfText({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0", "ENDSEC", "  0",
                    "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "1", "  0", "ENDTAB", "  0",
                    "TABLE", "  2", "LAYER", " 70", "3"}) +
           entries +
           dxfText({"  0", "ENDTAB", "  0", "TABLE", "  2", "STYLE", " 70", "0", "  0", "ENDTAB", "  0", "ENDSEC",
                    "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC", "  0", "EOF"});
}

// Tests make a new one for each drawing, so no declared layer or file carries over from one case
// to the next.
struct Library {
    PassFixture pass;
    // Filled by the pass with the layers it declares; a test may add used layers afterwards and
    // ask which of them are undeclared.
    LayerUse layers;

    std::string write(std::string_view dxf) {
        writeTextureFile(pass.open(dxf), layers);
        // The output has to be committed before the file is read back. The reader stays available
        // afterwards, so tests can see where the pass stopped.
        pass.commit();
        return pass.file("houseT.inc");
    }
};

TEST(TextureLibrary, DeclaresEveryLayerButZeroInTableOrder) {
    Library lib;
    // GLASS ignores its colour 4 and gets the fixed material. The match is case-sensitive: "glass"
    // with colour 5 becomes an ordinary blue texture. Layer "0" is left out of the basic output.
    std::string text = lib.write(drawing(layer("0", "7") + layer("WALL", "1") + layer("GLASS", "4") +
                                         layer("glass", "5")));
    EXPECT_EQ(text, kHeader +
                        "#declare WALL = texture {\r\n"
                        "     pigment { color Red }\r\n"
                        "}\n\r\n" +
                        kGlass +
                        "#declare glass = texture {\r\n"
                        "     pigment { color Blue }\r\n"
                        "}\n\r\n");
    // The input stands just after ENDTAB: the next item opens the STYLE table.
    const Record& next = lib.pass.reader->next();
    EXPECT_EQ(next.type(), "TABLE");
    EXPECT_EQ(next.value(2), "STYLE");
}

TEST(TextureLibrary, ColourNumbersGiveTheNamedColours) {
    struct Case {
        const char* colour;
        const char* pigment;
    } cases[] = {
        {"0", "Black"},     {"1", "Red"},      {"2", "Yellow"}, {"3", "Green"},   {"4", "Turquoise"},
        {"5", "Blue"},      {"6", "Magenta"},  {"7", "White"},  {"8", "Grey"},    {"9", "DimGrey"},
        {"10", "White"},    {"255", "White"},  {"     3", "Green"}, // right-aligned as AutoCAD writes it
        {"-5", "Blue"},     {"-10", "White"},  // a layer that is off: its absolute colour
        {"2.5", "Yellow"},  {"3.5", "Turquoise"}, {"9.5", "White"}, // halves to the even neighbour
        {"abc", "Black"},   {"", "Black"},     // no number reads as 0
    };
    // Colours 0 to 9 have names and anything above is White. The sign is dropped and the number
    // rounded before the choice, so "9.5" becomes 10 and gives White, not DimGrey.
    for (const Case& c : cases) {
        Library lib;
        std::string text = lib.write(drawing(layer("L", c.colour)));
        EXPECT_EQ(text, kHeader + "#declare L = texture {\r\n     pigment { color " + c.pigment + " }\r\n}\n\r\n")
            << "colour \"" << c.colour << "\"";
    }
}

TEST(TextureLibrary, LayersAreDeclaredUnderTheirIdentifiers) {
    Library lib;
    // The three names are escaped for different reasons: colors.inc already declares Red, a blank
    // is not valid in an identifier, and box is a POV-Ray keyword.
    std::string text = lib.write(drawing(layer("Red", "1") + layer("My Layer", "2") + layer("box", "3")));
    EXPECT_EQ(text, kHeader +
                        "#declare V_Red = texture {\r\n     pigment { color Red }\r\n}\n\r\n"
                        "#declare V_My_20Layer = texture {\r\n     pigment { color Yellow }\r\n}\n\r\n"
                        "#declare V_box = texture {\r\n     pigment { color Green }\r\n}\n\r\n");
}

TEST(TextureLibrary, TakesTheColourFromTheFourthLineAfterTheName) {
    // R2000 and later write the entry's groups in this order too; the fourth line after the name
    // is the colour whatever groups stand before it.
    Library lib;
    // After FACES come 70, 0, 62, 1, so the fourth line is 1 and gives Red. After ODD come 62, 5,
    // 70, 0, so the fourth line is 0 and gives Black, although group 62 says 5.
    std::string text = lib.write(drawing(dxfText({"  0", "LAYER", "  5", "10", "100", "AcDbSymbolTableRecord", "100",
                                                  "AcDbLayerTableRecord", "  2", "FACES", " 70", "0", " 62", "1",
                                                  "  6", "Continuous", "370", "-3"}) +
                                         dxfText({"  0", "LAYER", "  2", "ODD", " 62", "5", " 70", "0"})));
    EXPECT_EQ(text, kHeader + "#declare FACES = texture {\r\n     pigment { color Red }\r\n}\n\r\n" +
                        "#declare ODD = texture {\r\n     pigment { color Black }\r\n}\n\r\n");
}

TEST(TextureLibrary, DrawingWithoutLayerTableGetsIncludesAndGlassAndStopsAtTheNextSection) {
    struct Case {
        const char* what;
        std::string dxf;
        const char* section;
        const char* next; // the item after the one that opens the section that stopped the pass
    } cases[] = {
        {"no TABLES section",
         dxfText({"  0", "SECTION", "  2", "HEADER", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0",
                  "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}),
         "BLOCKS", "ENDSEC"},
        {"TABLES without LAYER table",
         dxfText({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", "  0", "ENDTAB", "  0", "ENDSEC",
                  "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}),
         "ENTITIES", "ENDSEC"},
        {"only ENTITIES",
         dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "3DFACE", "  8", "0", "  0", "ENDSEC", "  0", "EOF"}),
         "ENTITIES", "3DFACE"},
    };
    // HEADER and TABLES are passed over, and the first section after them ends the search. The
    // reader must still be at that section's start: in the last case the next item is the 3DFACE,
    // so the entity loop loses nothing.
    for (const Case& c : cases) {
        Library lib;
        EXPECT_EQ(lib.write(c.dxf), kHeader + kGlass) << c.what;
        EXPECT_EQ(lib.pass.reader->section(), c.section) << c.what;
        EXPECT_EQ(lib.pass.reader->next().type(), c.next) << c.what;
    }
}

TEST(TextureLibrary, NotesTheLayersItDeclares) {
    for (bool basic : {true, false}) {
        Library lib;
        lib.pass.options.basicOutput = basic;
        lib.write(drawing(layer("0", "7") + layer("WALL", "1") + layer("GLASS", "4")));
        // Uses are noted after the library is written, in an order that is not alphabetical: ROOF
        // comes before "0" in the expected list because it was used first.
        for (const char* used : {"WALL", "GLASS", "ROOF", "0"}) lib.layers.noteUsed(used);
        // The basic output declares no layer "0" (and names it nowhere).
        std::vector<std::string> undeclared{"ROOF"};
        // The full output declares layer "0" as V_0, so there ROOF alone remains undeclared.
        if (basic) undeclared.push_back("0");
        EXPECT_EQ(lib.layers.undeclared(), undeclared) << basic;
    }
}

// Layer "0" as V_0, the palette beyond colour 9 and true colours, in the full output.
TEST(TextureLibrary, TheFullOutputColoursEveryLayerAsCadDoes) {
    Library lib;
    lib.pass.options.basicOutput = false;
    // OFF has a negative number and takes the colour of 150. TRUECOLOUR carries group 420 besides
    // colour 3, and group 420 wins: 16744448 is hex FF8000, so red is 255/255 = 1, green 128/255 =
    // 0.502 and blue 0.
    std::string text = lib.write(drawing(
        layer("0", "7") + layer("WALL", "1") + layer("BRICK", "30") + layer("OFF", "-150") + layer("DARK", "250") +
        dxfText({"  0", "LAYER", "  2", "TRUECOLOUR", " 70", "0", " 62", "3", "420", "16744448", "  6", "CONTINUOUS"}) +
        layer("GLASS", "4")));
    // Colours are written as rgb shares of 255 rounded to three places, so the 127 in colour 30
    // gives 0.498. GLASS keeps its fixed material in this output too.
    EXPECT_EQ(text, kHeader +
                        "#declare V_0 = texture {\r\n"
                        "     pigment { color rgb <1, 1, 1> }\r\n"
                        "}\n\r\n"
                        "#declare WALL = texture {\r\n"
                        "     pigment { color rgb <1, 0, 0> }\r\n"
                        "}\n\r\n"
                        "#declare BRICK = texture {\r\n"
                        "     pigment { color rgb <1, 0.498, 0> }\r\n"
                        "}\n\r\n"
                        "#declare OFF = texture {\r\n"
                        "     pigment { color rgb <0, 0.498, 1> }\r\n"
                        "}\n\r\n"
                        "#declare DARK = texture {\r\n"
                        "     pigment { color rgb <0, 0, 0> }\r\n"
                        "}\n\r\n"
                        "#declare TRUECOLOUR = texture {\r\n"
                        "     pigment { color rgb <1, 0.502, 0> }\r\n"
                        "}\n\r\n" +
                        kGlass);
}

TEST(TextureLibrary, MovesAnEarlierLibraryToItsBackup) {
    Library lib;
    writeFile(lib.pass.dir.file("houseT.inc"), "old library");
    // One backup is kept: the earlier library replaces this older one, whose text is lost.
    writeFile(lib.pass.dir.file("houseT.inc.bak"), "older library");
    lib.write(drawing(layer("WALL", "1")));
    EXPECT_EQ(lib.pass.file("houseT.inc.bak"), "old library");
}

} // namespace
} // namespace vellomar
