/*
 * Converts a hand-written DXF drawing with the command line program and has the real POV-Ray
 * render the result. geometryDrawing() supplies the input, the converter turns it into
 * drawing.inc, and kScene includes that text after declaring the texture, material and block names
 * it refers to. The declares have to come before the include, because POV-Ray reads a scene from
 * top to bottom and stops at an undeclared identifier. Both programs work in one temporary
 * directory and find their input by relative names.
 */
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vellomar::testing {
namespace {

// Faces on a texture layer, on GLASS and on layer 0, degenerate faces (one with its corners on a
// line), a 3 x 3 mesh and a mesh with a single row, block references rotated and scaled (of blocks the BLOCKS section defines; the
// scene below stands in for their files).
std::string geometryDrawing() {
    // The texts alternate between a group code and its value, so adding or dropping a single one
    // shifts the pairs after it. The GLASS face repeats its third corner (2, -1, 1.5) as its
    // fourth, which makes it a triangle. One degenerate face has three corners at (1, 1, 1), the
    // other runs along x = y = z from 0 to 3. Groups 71 and 72 must agree with the vertices that
    // follow: 3 and 3 with nine, 1 and 2 with two, too few to span a surface.
    return dxfText({
        "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "3",
        "  0", "LAYER", "  2", "WALL", " 70", "0", " 62", "1", "  6", "CONTINUOUS",
        "  0", "LAYER", "  2", "ROOF", " 70", "0", " 62", "3", "  6", "CONTINUOUS",
        "  0", "LAYER", "  2", "GLASS", " 70", "0", " 62", "5", "  6", "CONTINUOUS",
        "  0", "ENDTAB", "  0", "ENDSEC",
        "  0", "SECTION", "  2", "BLOCKS",
        "  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0", "  0", "ENDBLK", "  8", "0",
        "  0", "BLOCK", "  8", "0", "  2", "LAMP", " 70", "0", "  0", "ENDBLK", "  8", "0",
        "  0", "ENDSEC",
        "  0", "SECTION", "  2", "ENTITIES",
        "  0", "3DFACE", "  8", "WALL", " 10", "-2", " 20", "0", " 30", "0", " 11", "2", " 21", "0", " 31", "0",
        " 12", "2", " 22", "0", " 32", "2", " 13", "-2", " 23", "0", " 33", "2",
        "  0", "3DFACE", "  8", "GLASS", " 10", "-2", " 20", "-1", " 30", "0", " 11", "2", " 21", "-1", " 31", "0",
        " 12", "2", " 22", "-1", " 32", "1.5", " 13", "2", " 23", "-1", " 33", "1.5",
        "  0", "3DFACE", "  8", "0", " 10", "-3", " 20", "-3", " 30", "0", " 11", "3", " 21", "-3", " 31", "0",
        " 12", "3", " 22", "3", " 32", "0", " 13", "-3", " 23", "3", " 33", "0",
        "  0", "3DFACE", "  8", "0", " 10", "1", " 20", "1", " 30", "1", " 11", "1", " 21", "1", " 31", "1",
        " 12", "1", " 22", "1", " 32", "1", " 13", "2", " 23", "2", " 33", "2",
        "  0", "3DFACE", "  8", "WALL", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "1", " 31", "1",
        " 12", "2", " 22", "2", " 32", "2", " 13", "3", " 23", "3", " 33", "3",
        "  0", "POLYLINE", "  8", "ROOF", " 66", "1", " 10", "0", " 20", "0", " 30", "0", " 70", "16", " 71", "3",
        " 72", "3",
        "  0", "VERTEX", "  8", "ROOF", " 10", "-2", " 20", "0", " 30", "2", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "0", " 20", "0", " 30", "3", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "2", " 20", "0", " 30", "2", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "-2", " 20", "1", " 30", "2", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "0", " 20", "1", " 30", "3.5", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "2", " 20", "1", " 30", "2", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "-2", " 20", "2", " 30", "2", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "0", " 20", "2", " 30", "3", " 70", "64",
        "  0", "VERTEX", "  8", "ROOF", " 10", "2", " 20", "2", " 30", "2", " 70", "64",
        "  0", "SEQEND", "  8", "ROOF",
        "  0", "POLYLINE", "  8", "ROOF", " 66", "1", " 70", "16", " 71", "1", " 72", "2",
        "  0", "VERTEX", "  8", "ROOF", " 10", "0", " 20", "0", " 30", "0",
        "  0", "VERTEX", "  8", "ROOF", " 10", "1", " 20", "0", " 30", "0",
        "  0", "SEQEND", "  8", "ROOF",
        "  0", "INSERT", "  8", "WALL", "  2", "CHAIR", " 10", "1", " 20", "-2", " 30", "0.5", " 50", "30",
        "  0", "INSERT", "  8", "GLASS", "  2", "LAMP", " 10", "-1", " 20", "-2", " 30", "1", " 41", "0.5",
        " 43", "0.25",
        "  0", "INSERT", "  8", "0", "  2", "CHAIR", " 10", "0", " 20", "-2.5", " 30", "0.5", " 42", "0.5",
        "  0", "ENDSEC", "  0", "EOF",
    });
}

// Stand-ins for what the texture library and the block files declare.
constexpr const char* kScene = "#declare WALL = texture { pigment { color rgb <0.9, 0.8, 0.6> } }\n"
                               "#declare V_0 = texture { pigment { color rgb 1 } }\n"
                               "#declare ROOF = texture { pigment { color rgb <0.7, 0.2, 0.1> } }\n"
                               "#declare GLASS = material {\n"
                               "  texture { pigment { color rgbf <1, 1, 1, 0.8> } finish { reflection 0.1 } }\n"
                               "  interior { ior 1.5 }\n"
                               "}\n"
                               "#declare CHAIR = sphere { 0, 0.5 }\n"
                               "#declare LAMP = box { -1, 1 }\n"
                               "#include \"drawing.inc\"\n"
                               "camera { location <6, 7, -8> look_at <0, 1, 0> }\n"
                               "light_source { <10, 20, -15> color rgb 1 }\n"
                               "object { defaultobject }\n";

TEST(GeometryRender, PovRayReadsFacesMeshesAndBlockReferences) {
    TempDir dir;
    writeFile(dir.file("drawing.dxf"), geometryDrawing());
    ProcessResult cli = runCli({"drawing.dxf", "-o", "drawing.pov"}, dir.path().string());
    // The steps below read what the converter wrote, so a failed run ends the test here and shows
    // its error output.
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    std::string include = readFile(dir.file("drawing.inc"));
    // GLASS is declared as a material, with an interior besides its texture, so it has to be named
    // in a material block; POV-Ray would reject it inside texture { }.
    EXPECT_NE(include.find("material { GLASS }"), std::string::npos);
    EXPECT_NE(include.find("          LAMP\n"), std::string::npos);

    writeFile(dir.file("render.pov"), kScene);
    ProcessResult render = renderWithPovray(dir.path().string(), "render.pov");
    // The include text joins the failure message because POV-Ray's errors can point at lines in
    // it.
    EXPECT_TRUE(renderedCleanly(render)) << render.err << "\n" << include;
}

} // namespace
} // namespace vellomar::testing
