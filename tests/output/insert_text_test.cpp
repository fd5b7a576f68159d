/*
 * Compares, character for character, the POV-Ray object that a DXF INSERT record turns into. A
 * record passes through readBlockReference and then convertInsert, so a group read wrongly and a
 * line written wrongly both show up here. The block's identifier comes first, then scale and
 * rotation in an order that depends on the factors, then the position, a matrix and the layer's
 * surface; all but the identifier and the position appear only where the record calls for them.
 * The second test repeats a simple placement with layer textures off, to pin that the surface line
 * alone goes away.
 */
#include "convert/converter_checks.h"
#include "convert/insert.h"
#include "foundation/conversion_options.h"
#include "output/insert_text.h"

#include <gtest/gtest.h>

namespace vellomar::testing {
namespace {

// The reference's text as the writer gives it, with the block's own identifier.
std::string insertText(const Record& record, const ConversionOptions& options) {
    return convertInsert(readBlockReference(record), options);
}

// DXF's z points up where POV-Ray's y does, so the second and third numbers change places: the
// point 1.50, 2, 3 becomes <1.50, 3, 2>, and group 42, the factor along DXF's y, stands last in
// the scale vector. The swap also turns a right-handed system into a left-handed one, which is why
// a rotation of 90 about DXF's z is written as y*-90. An extrusion of 0, 0, -1 flips DXF's x and
// z, hence the two -1 entries for POV-Ray's x and y in the matrix.
TEST(ConvertInsert, PlacesTheBlockAsDxfDoes) {
    struct Case {
        const char* name;
        // Group codes and values alternate after the entity name. A row on layer 0 gets no surface
        // line, so its expected text shows the transformations alone.
        TestRecord record;
        // POV-Ray applies transformations in the order they are written. The factors 2, 3 and 4
        // must therefore precede the turn, or they would stretch the block along the wrong axes;
        // equal factors give the same result either way, and 1.3 and 1.30 count as equal although
        // both texts are kept. In the array the scale stands inside the loops, so the spacing is
        // not scaled: the copy in column 3, row 4 sits at <30, 0, -80>, not at x = 60, before the
        // whole grid is turned.
        const char* text;
    } cases[] = {
        {"no rotation, no scale",
         entityRecord({"INSERT", "  8", "FURN", "  2", "CHAIR", " 10", "1.50", " 20", "2", " 30", "3"}),
         "     object {\n"
         "          CHAIR\n"
         "          translate <1.50, 3, 2>\n"
         "          texture { FURN }\n"
         "     }\n"},
        {"rotated by 90 degrees",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "0", " 20", "0", " 30", "0", " 50", "90"}),
         "     object {\n"
         "          CHAIR\n"
         "          rotate y*-90\n"
         "          translate <0, 0, 0>\n"
         "     }\n"},
        {"rotated by -30 degrees",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "0", " 20", "0", " 30", "0", " 50", "-30.0"}),
         "     object {\n"
         "          CHAIR\n"
         "          rotate y*30\n"
         "          translate <0, 0, 0>\n"
         "     }\n"},
        {"a rotation of 0 is still written",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "0", " 20", "0", " 30", "0", " 50", "0"}),
         "     object {\n"
         "          CHAIR\n"
         "          rotate y*0\n"
         "          translate <0, 0, 0>\n"
         "     }\n"},
        {"the angle is read leniently",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "0", " 20", "0", " 30", "0", " 50", " 12.5deg"}),
         "     object {\n"
         "          CHAIR\n"
         "          rotate y*-12.5\n"
         "          translate <0, 0, 0>\n"
         "     }\n"},
        {"only group 42",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "0", " 20", "0", " 30", "0", " 42", "2.5"}),
         "     object {\n"
         "          CHAIR\n"
         "          scale <1.0, 1.0, 2.5>\n"
         "          translate <0, 0, 0>\n"
         "     }\n"},
        {"unequal factors, with the texts copied: scaled before the turn",
         entityRecord({"INSERT", "  8", "GLASS", "  2", "LAMP", " 10", "-1.0E+01", " 20", "2.000", " 30", "0.5", " 41",
                       "2.0", " 42", "3", " 43", "4", " 50", "45"}),
         "     object {\n"
         "          LAMP\n"
         "          scale <2.0, 4, 3>\n"
         "          rotate y*-45\n"
         "          translate <-1.0E+01, 0.5, 2.000>\n"
         "          material { GLASS }\n"
         "     }\n"},
        {"a mirror is a scale too",
         entityRecord({"INSERT", "  8", "0", "  2", "LAMP", " 10", "0", " 20", "0", " 30", "0", " 41", "-1", " 50", "90"}),
         "     object {\n"
         "          LAMP\n"
         "          scale <-1, 1.0, 1.0>\n"
         "          rotate y*-90\n"
         "          translate <0, 0, 0>\n"
         "     }\n"},
        {"equal factors commute with the turn, written first",
         entityRecord({"INSERT", "  8", "0", "  2", "TREE", " 10", "1", " 20", "2", " 30", "3", " 41", "1.3", " 42",
                       "1.30", " 43", "1.3", " 50", "-30"}),
         "     object {\n"
         "          TREE\n"
         "          rotate y*30\n"
         "          scale <1.3, 1.3, 1.30>\n"
         "          translate <1, 3, 2>\n"
         "     }\n"},
        {"an extrusion direction other than z: the object coordinate system as a matrix",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3", "210", "0", "220", "0",
                       "230", "-1"}),
         "     object {\n"
         "          CHAIR\n"
         "          translate <1, 3, 2>\n"
         "          matrix <-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0>\n"
         "     }\n"},
        {"the extrusion direction z, written out",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3", "210", "0.0", "220",
                       "0.0", "230", "1.0"}),
         "     object {\n"
         "          CHAIR\n"
         "          translate <1, 3, 2>\n"
         "     }\n"},
        {"an array: copies along the unturned rows and columns",
         entityRecord({"INSERT", "  8", "0", " 66", "1", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3", " 41", "2",
                       " 50", "90", " 70", "4", " 71", "5", " 44", "10", " 45", "-20"}),
         "     object {\n"
         "          union {\n"
         "               #for (V_Minsert_row, 0, 4)\n"
         "               #for (V_Minsert_column, 0, 3)\n"
         "               object { CHAIR scale <2, 1.0, 1.0> translate <V_Minsert_column * (10), 0, V_Minsert_row * (-20)> }\n"
         "               #end\n"
         "               #end\n"
         "          }\n"
         "          rotate y*-90\n"
         "          translate <1, 3, 2>\n"
         "     }\n"},
        {"an array of one column and one row is one copy",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3", " 70", "1", " 71", "0",
                       " 44", "10"}),
         "     object {\n"
         "          CHAIR\n"
         "          translate <1, 3, 2>\n"
         "     }\n"},
        {"a missing coordinate is 0",
         entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2"}),
         "     object {\n"
         "          CHAIR\n"
         "          translate <1, 0, 2>\n"
         "     }\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(insertText(c.record, ConversionOptions{}), c.text) << c.name;
    }
}

// The layer has to be one that gives a surface line by default, as FURN does in the first row of
// the table above; on layer 0 this test would pass whatever the option did.
TEST(ConvertInsert, NoSurfaceLineWithLayerTexturesOff) {
    ConversionOptions options;
    options.layerTextures = false;
    EXPECT_EQ(insertText(entityRecord({"INSERT", "  8", "FURN", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3"}),
                         options),
              "     object {\n"
              "          CHAIR\n"
              "          translate <1, 3, 2>\n"
              "     }\n");
}

} // namespace
} // namespace vellomar::testing
