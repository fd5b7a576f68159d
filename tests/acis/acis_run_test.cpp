/*
 * Runs whole conversions of a small drawing made in memory and compares the warnings, the status
 * line and the output file. A list of SAT records is encoded as DXF stores it, wrapped in one
 * 3DSOLID and given to RunFixture. Faults are put into the plain records of a triangle, before
 * encoding, by swapping or adding records at known indices. Two outcomes are told apart: a surface
 * that cannot be used costs only its face, while broken structure costs the whole body.
 */
#include "brep/body_mesh.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

// ACIS entities in a whole conversion: what the user hears of faces and bodies that cannot be read.
namespace vellomar::testing {
namespace {

// A SAT line as DXF stores it (the inverse of the reader's substitution).
std::string storedSatLine(std::string_view line) {
    std::string out;
    for (char ch : line) {
        // Plain char may be signed; without the cast a byte of 0x80 or more would turn negative.
        const unsigned char c = static_cast<unsigned char>(ch);
        // A blank stays as it is, since the XOR would turn 0x20 into 0x7F, a control character.
        // Otherwise "b", 0x62, becomes 0x3D, "=", and "B", 0x42, becomes 0x9F - 0x42 = 0x5D, "]".
        if (c == ' ') out += ' ';
        else if (c >= 0x40 && c <= 0x5F) out += static_cast<char>(0x9F - c);
        else out += static_cast<char>(c ^ 0x5F);
        // "A" becomes "^", and the blank after it is part of the code: the two stand for one
        // letter.
        if (c == 'A') out += ' ';
    }
    return out;
}

// A drawing of one 3DSOLID (handle 2F) holding these SAT records.
std::string solidDrawing(const std::vector<std::string>& records) {
    // The header lines do not count for pointers: the caller's first record has index 0.
    std::vector<std::string> lines{"700 0 1 0 ", "@4 test @12 ACIS 32.0 NT @24 Sat Jan  2 03:14:48 2027 ",
                                   "1 9.9999999999999995e-007 1e-010 "};
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("End-of-ACIS-data ");
    std::string dxf = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n3DSOLID\r\n  5\r\n2F\r\n  8\r\nWALL\r\n"
                      "100\r\nAcDbEntity\r\n100\r\nAcDbModelerGeometry\r\n 70\r\n1\r\n";
    // Each SAT line, header and end marker included, is encoded on its own as one value of group
    // code 1.
    for (const std::string& line : lines) dxf += "  1\r\n" + storedSatLine(line) + "\r\n";
    return dxf + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// A triangle's records, its face followed by `next` (a face record of the caller's, or $-1).
std::vector<std::string> triangle(const std::string& next) {
    // The position in the list is the index that pointers use, so records may be replaced in place
    // or added from 21 on, but not inserted. Coedges 6, 7 and 8 form a ring; edge 11 runs from
    // (0,0,0) to (0,1,0), so coedge 8 takes it reversed to come back to the start.
    return {
        "body $-1 -1 $-1 $1 $-1 $-1 #",                           // 0
        "lump $-1 -1 $-1 $-1 $2 $0 #",                            // 1
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",                   // 2
        "face $-1 -1 $-1 " + next + " $4 $2 $-1 $5 forward single #", // 3
        "loop $-1 -1 $-1 $-1 $6 $3 #",                            // 4
        "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #", // 5
        "coedge $-1 -1 $-1 $7 $8 $-1 $9 forward $4 $-1 #",        // 6
        "coedge $-1 -1 $-1 $8 $6 $-1 $10 forward $4 $-1 #",       // 7
        "coedge $-1 -1 $-1 $6 $7 $-1 $11 reversed $4 $-1 #",      // 8
        "edge $-1 -1 $-1 $12 0 $13 1 $6 $15 forward @7 unknown #", // 9
        "edge $-1 -1 $-1 $13 0 $14 1 $7 $16 forward @7 unknown #", // 10
        "edge $-1 -1 $-1 $12 0 $14 1 $8 $17 forward @7 unknown #", // 11
        "vertex $-1 -1 $-1 $9 $18 #",                             // 12
        "vertex $-1 -1 $-1 $9 $19 #",                             // 13
        "vertex $-1 -1 $-1 $10 $20 #",                            // 14
        "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #",            // 15
        "straight-curve $-1 -1 $-1 1 0 0 -0.70710678118654746 0.70710678118654746 0 I I #", // 16
        "straight-curve $-1 -1 $-1 0 0 0 0 1 0 I I #",            // 17
        "point $-1 -1 $-1 0 0 0 #",                               // 18
        "point $-1 -1 $-1 1 0 0 #",                               // 19
        "point $-1 -1 $-1 0 1 0 #",                               // 20
    };
}

class AcisRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a build without the kernel shows
        // these tests as skipped, not failed.
        if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    }
};

TEST_F(AcisRun, AFaceThatCannotBeReadIsLeftOutWithOneWarningAndTheRestConverts) {
    // Face 3 leads on to 21, and 21 to 22, so the shell has three faces, the last two on the
    // unknown surface 23.
    std::vector<std::string> records = triangle("$21");
    records.push_back("face $-1 -1 $-1 $22 $-1 $2 $-1 $23 forward single #"); // 21
    records.push_back("face $-1 -1 $-1 $-1 $-1 $2 $-1 $23 forward single #"); // 22
    records.push_back("mystery-surface $-1 -1 $-1 1 2 3 #");                   // 23
    RunFixture run;
    RunResult result = run.convert(solidDrawing(records));
    ASSERT_TRUE(result.completed);
    // Both faces fail for the same reason on the same type of surface, so one warning counts them
    // together.
    EXPECT_EQ(run.host.warnings, (std::vector<std::string>{
                                     "handle 2F: 2 face(s) left out, on mystery-surface (its surface data cannot "
                                     "be read) (3DSOLID at DXF line 6)"}));
    // The solid still counts as converted, as face 3 is left to be meshed.
    EXPECT_EQ(result.status, "Converted 1 3DObject(s).");
    const std::string include = run.file("house.inc");
    EXPECT_NE(include.find("mesh2 {"), std::string::npos);
    EXPECT_NE(include.find("texture { WALL }"), std::string::npos);
}

TEST_F(AcisRun, ABodyWhoseDataIsBrokenIsPassedOverSayingWhy) {
    std::vector<std::string> records = triangle("$-1");
    records[4] = "loop $-1 -1 $-1 $-1 $5 $3 #"; // its coedge pointer leads to the surface
    RunFixture run;
    RunResult result = run.convert(solidDrawing(records));
    ASSERT_TRUE(result.completed);
    // The wrong pointer is in the structure, not in a surface's data, so the body goes as a whole,
    // its readable surface included. The run still completes, with 0 objects.
    EXPECT_EQ(run.host.warnings, (std::vector<std::string>{
                                     "handle 2F: passed over: its ACIS data cannot be read (a coedge pointer leads "
                                     "to a plane-surface record) (3DSOLID at DXF line 6)"}));
    EXPECT_EQ(result.status, "Converted 0 3DObject(s).");
}

// Made-up and damaged data, one fault of each kind in the triangle's records: the entity is passed
// over, or the faces the fault touches are left out, with one warning naming the entity and why;
// nothing reaches the kernel that it cannot take, and the run converts on.
TEST_F(AcisRun, HostileDataIsPassedOverWithOneWarningNamingTheEntity) {
    // These are the parts that the expected warnings share; the table leaves out the ending, which
    // the loop adds.
    const std::string broken = "handle 2F: passed over: its ACIS data cannot be read (";
    const std::string faceLeftOut = "handle 2F: 1 face(s) left out, on ";
    const std::string at = " (3DSOLID at DXF line 6)";
    struct Case {
        const char* fault;
        std::vector<std::pair<size_t, std::string>> records; // replaced (or appended) by index
        std::string warning;
    };
    // The sphere, torus, cone and spline cases point face 3 at surface 21 with no loop: closed
    // surfaces need none, but a cylinder would be infinite. Spline knots are pairs of value and
    // multiplicity: 1 1 0 1 falls from 1 to 0, and 0 2 1 2 has multiplicity 2 at degree 1. The
    // singular matrix has a middle row of zeros. Coedge 6 naming itself as its edge puts $7, a
    // coedge, where an edge has its start vertex, hence that message.
    const Case cases[] = {
        {"a NaN coordinate", {{18, "point $-1 -1 $-1 nan 0 0 #"}},
         broken + "a point record holds no coordinates within the model space)"},
        {"an infinite coordinate", {{19, "point $-1 -1 $-1 inf 0 0 #"}},
         broken + "a point record holds no coordinates within the model space)"},
        {"a coordinate beyond the model space", {{20, "point $-1 -1 $-1 0 1e300 0 #"}},
         broken + "a point record holds no coordinates within the model space)"},
        {"a NaN normal", {{5, "plane-surface $-1 -1 $-1 0 0 0 0 0 nan 1 0 0 forward_v I I I I #"}},
         faceLeftOut + "plane-surface (its surface data cannot be read)"},
        {"a zero normal", {{5, "plane-surface $-1 -1 $-1 0 0 0 0 0 0 1 0 0 forward_v I I I I #"}},
         faceLeftOut + "plane-surface (its surface data cannot be read)"},
        {"a loop whose corners are one point",
         {{19, "point $-1 -1 $-1 0 0 0 #"}, {20, "point $-1 -1 $-1 0 0 0 #"}},
         faceLeftOut + "plane-surface (an edge runs against its curve)"},
        {"a sphere of radius 0", {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
                                  {21, "sphere-surface $-1 -1 $-1 0 0 0 0 1 0 0 0 0 1 forward_v I I I I #"}},
         faceLeftOut + "sphere-surface (its surface data cannot be read)"},
        {"a sphere of a NaN radius", {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
                                      {21, "sphere-surface $-1 -1 $-1 0 0 0 nan 1 0 0 0 0 1 forward_v I I I I #"}},
         faceLeftOut + "sphere-surface (its surface data cannot be read)"},
        {"a torus of minor radius 0", {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
                                       {21, "torus-surface $-1 -1 $-1 0 0 0 0 0 1 2 0 1 0 0 forward_v I I I I #"}},
         faceLeftOut + "torus-surface (its surface data cannot be read)"},
        {"a cylinder without boundary, infinite",
         {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
          {21, "cone-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I #"}},
         faceLeftOut + "cone-surface (it has no boundary)"},
        {"a cone whose base ellipse has a negative ratio",
         {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
          {21, "cone-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 -1 I I 0 1 1 forward I I I I #"}},
         faceLeftOut + "cone-surface (its surface data cannot be read)"},
        {"a spline that claims a billion knots",
         {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
          {21, "spline-surface $-1 -1 $-1 forward { exactsur nubs 1 1 open open none none 1000000000 2 0 1 1 1 "
               "0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0 } I I I I #"}},
         faceLeftOut + "spline-surface (its surface data cannot be read)"},
        {"a spline whose knots fall",
         {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
          {21, "spline-surface $-1 -1 $-1 forward { exactsur nubs 1 1 open open none none 2 2 1 1 0 1 "
               "0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0 } I I I I #"}},
         faceLeftOut + "spline-surface (its surface data cannot be read)"},
        {"a rational spline of weight 0",
         {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
          {21, "spline-surface $-1 -1 $-1 forward { exactsur nurbs 1 1 both open open none none 2 2 0 1 1 1 "
               "0 1 1 1 0 0 0 1 1 0 0 0 0 1 0 1 1 1 0 1 0 } I I I I #"}},
         faceLeftOut + "spline-surface (its surface data cannot be read)"},
        {"a spline of more multiplicity than degree",
         {{3, "face $-1 -1 $-1 $-1 $-1 $2 $-1 $21 forward single #"},
          {21, "spline-surface $-1 -1 $-1 forward { exactsur nubs 1 1 open open none none 2 2 0 2 1 2 "
               "0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0 } I I I I #"}},
         faceLeftOut + "spline-surface (its surface data cannot be read)"},
        {"a lump that is its own next", {{1, "lump $-1 -1 $-1 $1 $2 $0 #"}}, broken + "a chain of records never ends)"},
        {"faces that lead back to each other",
         {{3, "face $-1 -1 $-1 $21 $4 $2 $-1 $5 forward single #"},
          {21, "face $-1 -1 $-1 $3 $4 $2 $-1 $5 forward single #"}},
         broken + "a chain of records never ends)"},
        {"colour attributes in a ring", {{3, "face $21 -1 $-1 $-1 $4 $2 $-1 $5 forward single #"},
                                         {21, "color-adesk-attrib $-1 -1 $22 $-1 $3 1 #"},
                                         {22, "color-adesk-attrib $-1 -1 $21 $-1 $3 2 #"}},
         broken + "a chain of records never ends)"},
        {"a coedge pointer to itself as its edge", {{6, "coedge $-1 -1 $-1 $7 $8 $-1 $6 forward $4 $-1 #"}},
         broken + "a vertex pointer leads to a coedge record)"},
        {"a singular transform", {{0, "body $-1 -1 $-1 $1 $-1 $21 #"},
                                  {21, "transform $-1 -1 1 0 0 0 0 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear #"}},
         broken + "a transform record's matrix is singular)"},
        {"a NaN in the transform", {{0, "body $-1 -1 $-1 $1 $-1 $21 #"},
                                    {21, "transform $-1 -1 1 0 0 0 1 0 0 0 1 nan 0 0 1 no_rotate no_reflect no_shear #"}},
         broken + "a transform record holds a number out of range)"},
    };
    for (const Case& c : cases) {
        // Records and fixture are made anew for each case, so neither a fault nor a warning
        // carries over.
        std::vector<std::string> records = triangle("$-1");
        for (const auto& [index, record] : c.records) {
            // Index 21 is one past the end, so the list grows by one. A gap would be filled with
            // empty lines; the table gives 21 before 22, so none arises.
            if (index >= records.size()) records.resize(index + 1);
            records[index] = record;
        }
        RunFixture run;
        RunResult result = run.convert(solidDrawing(records));
        ASSERT_TRUE(result.completed) << c.fault;
        // Comparing the whole list with a single entry fails on a missing warning and on a second
        // one alike.
        EXPECT_EQ(run.host.warnings, std::vector<std::string>{c.warning + at}) << c.fault;
    }
}

TEST_F(AcisRun, TheBasicOutputPassesSolidsOver) {
    RunFixture run;
    // The option has to be set before convert(). The triangle is undamaged, so the missing mesh2
    // is due to the option alone.
    run.options.basicOutput = true;
    RunResult result = run.convert(solidDrawing(triangle("$-1")));
    ASSERT_TRUE(result.completed);
    // The solid is passed over in silence here, unlike a damaged one.
    EXPECT_EQ(run.host.warnings, std::vector<std::string>{});
    EXPECT_EQ(run.file("house.inc").find("mesh2"), std::string::npos);
    EXPECT_EQ(result.status, "Converted 0 3DObject(s).");
}

} // namespace
} // namespace vellomar::testing
