/*
 * Builds 3DFACE records from lists of code and value lines, converts them with convert3DFace and
 * compares the outcome, mostly as the whole mesh text that meshText writes. The conversion fills a
 * MeshModel first and the text is made from that model, so the two steps are checked together. A
 * face without area is turned down by the return value, not by an error, and stands in the tables
 * as an empty text. Two tests look elsewhere: one at the model itself, which is used for two faces
 * in a row, and one at the error for a corner value that cannot be read.
 */
#include "convert/converter_checks.h"
#include "convert/face.h"
#include "convert/mesh_model.h"
#include "foundation/conversion_options.h"
#include "output/mesh_text.h"

#include <gtest/gtest.h>

#include <array>

namespace vellomar::testing {
namespace {

using Corner = std::array<const char*, 3>; // DXF x, y, z

// A 3DFACE record with its corners 1 to 4, written in DXF's order (x, y, z of each corner).
TestRecord faceRecord(const char* layer, Corner c1, Corner c2, Corner c3, Corner c4) {
    // The last digit of a coordinate code picks the corner and the first the axis: 10, 20, 30 are
    // x, y, z of corner 1, and 13, 23, 33 those of corner 4. Values stay text here, so odd
    // spellings and malformed numbers reach the converter as they are.
    return entityRecord({"3DFACE", "  8", layer, " 10", c1[0], " 20", c1[1], " 30", c1[2], " 11", c2[0], " 21",
                         c2[1], " 31", c2[2], " 12", c3[0], " 22", c3[1], " 32", c3[2], " 13", c4[0], " 23", c4[1],
                         " 33", c4[2]});
}

// The face as the include file holds it: its mesh, written face by face; empty for a degenerate face.
std::string faceText(const Record& record, bool layerTextures = true) {
    // A fresh model for each call, so that nothing of an earlier face can show up in the text.
    MeshModel mesh;
    // A refused face must return here: meshText is only asked for a mesh that has triangles, and
    // the empty string is what the tables expect for a degenerate face.
    if (!convert3DFace(record, mesh)) return {};
    ConversionOptions options;
    // The switch matters to the writing alone; convert3DFace takes no options and stores the layer
    // in the model either way.
    options.layerTextures = layerTextures;
    return meshText(mesh, MeshLayout::VertexPerLine, options);
}

// The twelve coordinates are the numbers 1 to 12, each used once, so a swapped axis or corner
// changes the text. Corner 3 is x 7, y 9, z 8 and comes out as <7, 8, 9>.
constexpr Corner k1{"1", "2", "3"}, k2{"4", "5", "6"}, k3{"7", "9", "8"}, k4{"10", "12", "11"};

// Corners 2, 1, 3 then 1, 3, 4, each written x, z, y.
constexpr const char* kTriangles = "mesh {\n"
                                   "     triangle {\n"
                                   "          <4, 6, 5>\n"
                                   "          <1, 3, 2>\n"
                                   "          <7, 8, 9>\n"
                                   "     }\n"
                                   "     triangle {\n"
                                   "          <1, 3, 2>\n"
                                   "          <7, 8, 9>\n"
                                   "          <10, 11, 12>\n"
                                   "     }\n";

// The layer decides the line after the triangles: WALL gives a texture, GLASS a material, and
// layer 0 no line at all. With layer textures off the line is dropped for WALL too, while the
// triangles stay the same.
TEST(Convert3DFace, WritesTwoTrianglesWithTheLayerSurface) {
    struct Case {
        const char* name;
        const char* layer;
        bool textures;
        std::string text;
    } cases[] = {
        {"texture layer", "WALL", true, std::string(kTriangles) + "     texture { WALL }\n}"},
        {"glass layer", "GLASS", true, std::string(kTriangles) + "     material { GLASS }\n}"},
        {"layer 0", "0", true, std::string(kTriangles) + "}"},
        {"textures off", "WALL", false, std::string(kTriangles) + "}"},
    };
    for (const Case& c : cases) EXPECT_EQ(faceText(faceRecord(c.layer, k1, k2, k3, k4), c.textures), c.text) << c.name;
}

// Both triangles are written as soon as the face has some area, even if one of them has collapsed:
// with corners 3 and 4 equal, the second triangle names <1, 0, 1> twice. Corners are compared as
// numbers, so "0.0", "-0" and "0e0" all equal "0", but 1e-9 is a corner of its own. The sliver
// stays, as its area is 1000 * 0.001 / 2 = 0.5. In the 15-digit case 1719.436845718917 and
// 1719.436845718918 both round to 1719.43684571892, which leaves only two different points and so
// no face.
TEST(Convert3DFace, ConvertsFacesWithThreeDistinctCorners) {
    struct Case {
        const char* name;
        Corner c1, c2, c3, c4;
        const char* text; // empty: a degenerate face
    } cases[] = {
        {"a triangle stored the DXF way", {"0", "0", "0"}, {"1", "0", "0"}, {"1", "1", "0"}, {"1", "1", "0"},
         "mesh {\n"
         "     triangle {\n"
         "          <1, 0, 0>\n"
         "          <0, 0, 0>\n"
         "          <1, 0, 1>\n"
         "     }\n"
         "     triangle {\n"
         "          <0, 0, 0>\n"
         "          <1, 0, 1>\n"
         "          <1, 0, 1>\n"
         "     }\n"
         "}"},
        {"corners 1 and 2 equal", {"0", "0", "0"}, {"0", "0", "0"}, {"1", "1", "0"}, {"0", "1", "0"},
         "mesh {\n"
         "     triangle {\n"
         "          <0, 0, 0>\n"
         "          <0, 0, 0>\n"
         "          <1, 0, 1>\n"
         "     }\n"
         "     triangle {\n"
         "          <0, 0, 0>\n"
         "          <1, 0, 1>\n"
         "          <0, 0, 1>\n"
         "     }\n"
         "}"},
        {"corners a tiny distance apart", {"0", "0", "0"}, {"0", "0", "1e-9"}, {"1", "1", "0"}, {"1", "1", "0"},
         "mesh {\n"
         "     triangle {\n"
         "          <0, 1e-09, 0>\n"
         "          <0, 0, 0>\n"
         "          <1, 0, 1>\n"
         "     }\n"
         "     triangle {\n"
         "          <0, 0, 0>\n"
         "          <1, 0, 1>\n"
         "          <1, 0, 1>\n"
         "     }\n"
         "}"},
        {"equal as numbers, not as text", {"0", "0", "0"}, {"0.0", "-0", "0e0"}, {"1", "1", "0"}, {"1", "1", "0"},
         ""},
        {"a thin sliver", {"0", "0", "0"}, {"1000", "0", "0"}, {"1000", "0.001", "0"}, {"1000", "0.001", "0"},
         "mesh {\n"
         "     triangle {\n"
         "          <1000, 0, 0>\n"
         "          <0, 0, 0>\n"
         "          <1000, 0, 0.001>\n"
         "     }\n"
         "     triangle {\n"
         "          <0, 0, 0>\n"
         "          <1000, 0, 0.001>\n"
         "          <1000, 0, 0.001>\n"
         "     }\n"
         "}"},
        // POV-Ray refuses a mesh whose triangles have no area.
        {"corners on one line", {"0", "0", "0"}, {"1", "1", "1"}, {"2", "2", "2"}, {"3", "3", "3"}, ""},
        {"corners that 15 digits make equal", {"1929.846738695623", "2094.380450068328", "0"},
         {"1929.846738695623", "1719.436845718917", "0"}, {"1929.846738695623", "1719.436845718918", "0"},
         {"1929.846738695623", "2094.380450068328", "0"}, ""},
        {"all four corners equal", {"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}, ""},
        {"three corners equal", {"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}, {"4", "5", "6"}, ""},
        {"two equal pairs", {"1", "2", "3"}, {"1", "2", "3"}, {"4", "5", "6"}, {"4", "5", "6"}, ""},
        {"corners 1 and 3, 2 and 4 equal", {"1", "2", "3"}, {"4", "5", "6"}, {"1", "2", "3"}, {"4", "5", "6"}, ""},
    };
    // Layer 0 keeps a surface line out of the expected texts, so they end right after the
    // triangles.
    for (const Case& c : cases) EXPECT_EQ(faceText(faceRecord("0", c.c1, c.c2, c.c3, c.c4)), c.text) << c.name;
}

// Coordinates are parsed and written anew with at most 15 significant digits, so 201.8059202586264
// loses its last digit. Blanks around a value, a plus sign, a missing leading zero and an exponent
// are accepted on input, and a negative zero comes out as 0.
TEST(Convert3DFace, WritesNumbersInTheirShortestForm) {
    TestRecord record = faceRecord("0", {"1.50000", " 2.5E+01 ", "-0.0"}, {"201.8059202586264", "0.1", "-7"},
                                    {"+3", ".25", "1e20"}, {"-0.5", "100.0", "0.00001"});
    // Corner 1 shows the whole path: "1.50000", " 2.5E+01 ", "-0.0" are x 1.5, y 25, z 0, written
    // in the order x, z, y as <1.5, 0, 25>.
    EXPECT_EQ(faceText(record), "mesh {\n"
                                           "     triangle {\n"
                                           "          <201.805920258626, -7, 0.1>\n"
                                           "          <1.5, 0, 25>\n"
                                           "          <3, 1e+20, 0.25>\n"
                                           "     }\n"
                                           "     triangle {\n"
                                           "          <1.5, 0, 25>\n"
                                           "          <3, 1e+20, 0.25>\n"
                                           "          <-0.5, 1e-05, 100>\n"
                                           "     }\n"
                                           "}");
}

// Groups are found by their code and not by their position: the first record lists corner 4 before
// corner 1 and still gives the text of the ordered face.
TEST(Convert3DFace, TakesTheGroupsWhereverTheRecordHoldsThem) {
    // Subclass markers, a handle and the invisible-edge flags of a newer DXF version change nothing.
    TestRecord record = entityRecord({"3DFACE", "  5", "481", "100", "AcDbEntity", "  8", "WALL", "100", "AcDbFace",
                                       " 13", "10", " 23", "12", " 33", "11", " 12", "7", " 22", "9", " 32", "8",
                                       " 11", "4", " 21", "5", " 31", "6", " 10", "1", " 20", "2", " 30", "3", " 70",
                                       "15"});
    EXPECT_EQ(faceText(record), std::string(kTriangles) + "     texture { WALL }\n}");
    // A code given twice: its first group counts, in order or not.
    TestRecord twice = entityRecord({"3DFACE", "  8", "WALL", " 10", "1", " 10", "99", " 20", "2", " 30", "3", " 11",
                                     "4", " 21", "5", " 31", "6", " 12", "7", " 22", "9", " 32", "8", " 13", "10",
                                     " 23", "12", " 33", "11", " 10", "98", "  8", "ROOF"});
    // If the last group counted instead, corner 1 would have x 98 and the surface would be ROOF.
    EXPECT_EQ(faceText(twice), std::string(kTriangles) + "     texture { WALL }\n}");
}

TEST(Convert3DFace, GivesTheLayerAndLeavesNothingOfADegenerateFace) {
    // One model serves both conversions below, as the second must clear what the first left.
    MeshModel mesh;
    // ASSERT and not EXPECT, since the checks that follow have no meaning without a converted
    // face.
    ASSERT_TRUE(convert3DFace(faceRecord("WALL", k1, k2, k3, k4), mesh));
    EXPECT_EQ(mesh.surface.layer, "WALL");
    // The two triangles share corners 1 and 3, so the model holds four vertices and not six.
    EXPECT_EQ(mesh.vertexCount(), 4u);
    EXPECT_EQ(mesh.triangles().size(), 2u);

    // The same model is used again: a degenerate face leaves it empty.
    EXPECT_FALSE(convert3DFace(faceRecord("WALL", k1, k1, k1, k2), mesh));
    // The return value is not the only sign of a refused face: the four vertices and two triangles
    // of the earlier face are gone as well.
    EXPECT_EQ(mesh.vertexCount(), 0u);
    EXPECT_TRUE(mesh.triangles().empty());
}

// A group that is present but blank is an error, unlike a group that is absent, which reads as 0.
// The bad values sit in z of corner 4 and in y of corner 2, so later corners and other axes are
// checked too.
TEST(Convert3DFace, CornerGroupEmptyOrNotANumberIsATypeMismatch) {
    struct Case {
        TestRecord record;
        const char* detail;
    } cases[] = {
        {faceRecord("0", k1, k2, k3, {"10", "12", "eleven"}), "\"eleven\" is not a number"},
        {faceRecord("0", k1, {"4", "", "6"}, k3, k4), "group 21 is empty"},
    };
    // The cases are taken by reference because a TestRecord owns its reader through a unique_ptr
    // and cannot be copied.
    for (const Case& c : cases) {
        MeshModel mesh;
        expectFailure([&] { convert3DFace(c.record, mesh); }, {ErrorKind::TypeMismatch, c.detail}, c.detail);
    }
}

// DXF's default for a coordinate group the record lacks is 0: faces written without z values (as
// the oldest DXF versions allow) lie in the ground plane.
TEST(Convert3DFace, AMissingCoordinateGroupReadsAsZero) {
    TestRecord flat = entityRecord({"3DFACE", "  8", "0", " 10", "1", " 20", "2", " 11", "4", " 21", "5", " 12", "7",
                                    " 22", "9", " 13", "10", " 23", "12"});
    // The middle number of each vertex is DXF's z, here 0 throughout; x and y keep their values.
    EXPECT_EQ(faceText(flat), "mesh {\n"
                              "     triangle {\n"
                              "          <4, 0, 5>\n"
                              "          <1, 0, 2>\n"
                              "          <7, 0, 9>\n"
                              "     }\n"
                              "     triangle {\n"
                              "          <1, 0, 2>\n"
                              "          <7, 0, 9>\n"
                              "          <10, 0, 12>\n"
                              "     }\n"
                              "}");
    TestRecord noFourthCorner = entityRecord({"3DFACE", "  8", "0", " 10", "1", " 20", "2", " 30", "3", " 11", "4",
                                              " 21", "5", " 31", "6", " 12", "7", " 22", "9", " 32", "8"});
    // Corners 1 to 3 have no zero coordinate, so this vertex line can only come from the fourth
    // corner, whose three groups are absent.
    EXPECT_NE(faceText(noFourthCorner).find("          <0, 0, 0>\n"), std::string::npos);
}

} // namespace
} // namespace vellomar::testing
