/*
 * Checks the POV-Ray object that convertInsert writes for a DXF block reference. The cases give a
 * record as code and value lines, entityRecord runs them through the real RecordReader, and the
 * whole resulting text is compared, which fixes the order of the lines as well as their content.
 * DXF's y and z change places on the way: group 30 becomes the second component and group 20 the
 * third.
 */
#include "convert/converter_checks.h"
#include "convert/insert.h"
#include "foundation/errors.h"
#include "foundation/conversion_options.h"

#include <gtest/gtest.h>

namespace vellomar::testing {
namespace {

// POV-Ray applies transformations in the order written, and rotate and scale work about the
// origin. The translation therefore comes last; earlier, the others would move the block away from
// its insertion point.
TEST(ConvertInsert, PlacesTheBlockWithRotateScaleAndTranslate) {
    struct Case {
        const char* name;
        // The angle of group 50 changes its sign, since swapping two axes reverses the sense of
        // rotation: 90 becomes -90 and "-30.0" becomes 30. It is written as a number read from the
        // text, so " 12.5deg" gives -12.5. Without the group there is no rotate line.
        TestRecord record;
        // One scale group is enough for a scale line, with 1.0 for the factors not given. Groups
        // 42 and 43 swap like the coordinates: 2.0, 3 and 4 come out as <2.0, 4, 3>. Coordinates
        // and factors keep their spelling, as in 2.000.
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
        {"all three factors, with the texts copied",
         entityRecord({"INSERT", "  8", "GLASS", "  2", "LAMP", " 10", "-1.0E+01", " 20", "2.000", " 30", "0.5", " 41",
                       "2.0", " 42", "3", " 43", "4", " 50", "45"}),
         "     object {\n"
         "          LAMP\n"
         "          rotate y*-45\n"
         "          scale <2.0, 4, 3>\n"
         "          translate <-1.0E+01, 0.5, 2.000>\n"
         "          material { GLASS }\n"
         "     }\n"},
        {"array and extrusion groups are not looked at",
         entityRecord({"INSERT", "  8", "0", " 66", "1", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3", " 70", "4",
                       " 71", "5", " 44", "10", " 45", "20", "210", "0", "220", "0", "230", "-1"}),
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
    // By reference, because a TestRecord owns its reader through a unique_ptr and cannot be
    // copied. It converts to the Record that convertInsert takes.
    for (const Case& c : cases) {
        EXPECT_EQ(convertInsert(c.record, ConversionOptions{}), c.text) << c.name;
    }
}

TEST(ConvertInsert, NoSurfaceLineWithLayerTexturesOff) {
    ConversionOptions options;
    // Layer FURN would otherwise add a texture line, as in the first case above; the rest of the
    // object stays the same.
    options.layerTextures = false;
    EXPECT_EQ(convertInsert(entityRecord({"INSERT", "  8", "FURN", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3"}),
                            options),
              "     object {\n"
              "          CHAIR\n"
              "          translate <1, 3, 2>\n"
              "     }\n");
}

TEST(ConvertInsert, RefusesWhatPovRayCouldNotRead) {
    // Coordinates and factors are copied into the scene as text, so the whole text has to be a
    // number. "3> } sphere {0, 1" starts with one, but would close the vector and add an object of
    // its own.
    struct Case {
        TestRecord record;
        ErrorKind kind;
        const char* detail;
    } cases[] = {
        {entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3", " 41", "big"}),
         ErrorKind::TypeMismatch, "group 41: \"big\" is not a number"},
        {entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3> } sphere {0, 1"}),
         ErrorKind::TypeMismatch, "group 30: \"3> } sphere {0, 1\" is not a number"},
        {entityRecord({"INSERT", "  8", "0", " 10", "1", " 20", "2", " 30", "3"}), ErrorKind::BadInput,
         "the block reference names no block"},
    };
    for (const Case& c : cases)
        expectFailure([&] { convertInsert(c.record, ConversionOptions{}); }, {c.kind, c.detail}, c.detail);
}

} // namespace
} // namespace vellomar::testing
