/*
 * Runs the converters for polyface meshes, MESH entities, extruded 2D entities and solids on short
 * lists of DXF lines and checks the mesh model each one fills. Conversion does the work in its
 * constructor: it makes a drawing of the lines, hands the first wanted record to the converter and
 * then reads one more to see where the reader was left. Tests look at the result as scene text, as
 * a bounding box or as a number of triangles. The model keeps the drawing's x, y, z order; y and z
 * change places in the text.
 */
#include "convert/converter_checks.h"
#include "convert/extruded_circle.h"
#include "convert/extruded_line.h"
#include "convert/extruded_polyline.h"
#include "convert/mesh_entity.h"
#include "convert/mesh_model.h"
#include "convert/polyface.h"
#include "convert/solid.h"
#include "foundation/conversion_options.h"
#include "output/layer_surface.h"
#include "output/mesh_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// The surfaces of the full output, each filled into a mesh model from its records.
namespace vellomar::testing {
namespace {

using Lines = std::vector<std::string>;
using Converter = bool (*)(const Record&, RecordSource&, MeshModel&);

// Converts the first item of the lines (more items may follow: vertices, a SEQEND) and tells what
// the reader stands at afterwards.
struct Conversion {
    bool converted = false;
    MeshModel mesh;
    std::string next; // the type of the item read after the conversion

    // `skipped` items come before the one to convert (a SECTION).
    Conversion(Converter convert, const Lines& lines, int skipped = 0) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        // The added EOF gives the read after the conversion a record to find, even when the entity
        // is the last item in the lines.
        text += "  0\r\nEOF\r\n";
        RecordReader reader("surface.dxf", text);
        for (int i = 0; i < skipped; ++i) reader.next();
        // Entities of several records, such as a polyline with its vertices, are read on from the
        // same reader, so the converter must stop right after its own last record for next to be
        // right.
        converted = convert(reader.next(), reader, mesh);
        next = std::string(reader.next().type());
    }
    // The mesh as the full output writes it among the drawing's own entities.
    std::string text() const {
        std::string line, out;
        appendSurfaceLine(line, mesh.surface, 1, ConversionOptions{}, EntityScope::Drawing);
        appendMeshText(out, mesh, MeshLayout::TrianglePerLine, line);
        return out;
    }
    // The box around the vertices, as "x0 y0 z0 - x1 y1 z1", to two places.
    std::string box() const {
        // Low and high start from the first vertex, so the mesh must have one: call this only
        // after a conversion that succeeded.
        MeshModel::Point low = mesh.point(0), high = mesh.point(0);
        for (size_t i = 1; i < mesh.vertexCount(); ++i)
            for (size_t k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], mesh.point(i)[k]);
                high[k] = std::max(high[k], mesh.point(i)[k]);
            }
        auto put = [](std::string& out, double v) {
            char text[32];
            // Values that would round to zero are set to it first. A tiny negative rest from a
            // sine or cosine would otherwise print as "-0.00" and fail the comparison.
            std::snprintf(text, sizeof text, "%.2f", std::fabs(v) < 0.005 ? 0.0 : v);
            out += text;
        };
        std::string out;
        for (size_t k = 0; k < 3; ++k) {
            put(out, low[k]);
            out += ' ';
        }
        out += '-';
        for (size_t k = 0; k < 3; ++k) {
            out += ' ';
            put(out, high[k]);
        }
        return out;
    }
};

Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Lines vertex(const char* x, const char* y, const char* z, const char* flags) {
    return {"  0", "VERTEX", "  8", "0", " 10", x, " 20", y, " 30", z, " 70", flags};
}
Lines face(std::initializer_list<const char*> corners) {
    Lines lines{"  0", "VERTEX", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 70", "128"};
    // The corners go into groups 71, 72, 73 and 74 in turn, as point numbers from 1. A minus sign
    // marks the edge from that corner as invisible, and 0 stands for no corner.
    int code = 71;
    for (const char* corner : corners) {
        std::string codeLine = " ";
        codeLine += std::to_string(code++);
        lines.push_back(codeLine);
        lines.push_back(corner);
    }
    return lines;
}
const Lines kSeqEnd{"  0", "SEQEND", "  8", "0"};
// Groups 71 and 72 announce 4 points and 1 face, but the tests put other numbers behind this
// header: two faces after it are both converted, so the records themselves decide.
const Lines kPolyface{"  0", "POLYLINE", "  8", "WOOD", " 62", "3", " 66", "1", " 70", "64", " 71", "4", " 72", "1"};

TEST(Polyface, FacesNumberThePointsThatComeFirst) {
    // A quad with an invisible edge, and a triangle (no fourth corner) over three of its points.
    Conversion c(convertPolyface,
                 join({kPolyface, vertex("0", "0", "0", "192"), vertex("2", "0", "0", "192"), vertex("2", "2", "1", "192"),
                       vertex("0", "2", "1", "192"), face({"1", "2", "-3", "4"}), face({"1", "3", "4", "0"}), kSeqEnd,
                       {"  0", "3DFACE"}}));
    ASSERT_TRUE(c.converted);
    EXPECT_EQ(c.next, "3DFACE");
    // Layer and colour are taken from the POLYLINE header, not from the vertices, which are on
    // layer 0. Colour 3 is green, written as rgb <0, 1, 0>.
    EXPECT_EQ(c.mesh.surface, (Surface{"WOOD", {EntityColour::Kind::Index, 3}}));
    // The quad 1, 2, -3, 4 is split into 1, 2, 3 and 1, 3, 4, its hidden edge making no
    // difference. The second face is 1, 3, 4 again, and the repeated triangle is kept.
    EXPECT_EQ(c.text(), "mesh {\n"
                        "     triangle {\n"
                        "          <0,0,0>,<2,0,0>,<2,1,2>\n"
                        "     }\n"
                        "     triangle {\n"
                        "          <0,0,0>,<2,1,2>,<0,1,2>\n"
                        "     }\n"
                        "     triangle {\n"
                        "          <0,0,0>,<2,1,2>,<0,1,2>\n"
                        "     }\n"
                        "     texture { WOOD pigment { color rgb <0, 1, 0> } }\n"
                        "}");
}

TEST(Polyface, WithoutAFaceOrWithFacesOfNoAreaItGivesNothing) {
    EXPECT_FALSE(Conversion(convertPolyface, join({kPolyface, vertex("0", "0", "0", "192"), kSeqEnd})).converted);
    // Three points on the x axis make a face without area. The converter then returns false and
    // must also leave the model empty, with none of the points it had read.
    Conversion flat(convertPolyface, join({kPolyface, vertex("0", "0", "0", "192"), vertex("1", "0", "0", "192"),
                                           vertex("2", "0", "0", "192"), face({"1", "2", "3"}), kSeqEnd}));
    EXPECT_FALSE(flat.converted);
    EXPECT_EQ(flat.mesh.vertexCount(), 0u);
}

TEST(Polyface, RefusesFacesOfMissingPointsAndAMissingEnd) {
    Lines lines = join({kPolyface, vertex("0", "0", "0", "192"), face({"1", "2", "3"}), kSeqEnd});
    expectFailure([&] { Conversion(convertPolyface, lines); },
                  {ErrorKind::SubscriptOutOfRange, "the face numbers point 2 of a polyface mesh with 1", "VERTEX", 28},
                  "missing point");
    // An ENDSEC in place of the SEQEND must be refused instead of being read over as one more
    // vertex.
    expectFailure([&] { Conversion(convertPolyface, join({kPolyface, vertex("0", "0", "0", "192"), {"  0", "ENDSEC"}})); },
                  {ErrorKind::BadInput, "the polyface mesh has no SEQEND before the end of its section"},
                  "no SEQEND");
}

// A MESH of a square and a five-sided face beside it: the level-0 cage, faces as fans.
const Lines kMesh{"  0", "MESH", "  8", "0", "100", "AcDbSubDMesh", " 71", "2", " 72", "0", " 91", "0", " 92", "7",
                  " 10", "0", " 20", "0", " 30", "0", " 10", "1", " 20", "0", " 30", "0", " 10", "1", " 20", "1",
                  " 30", "0", " 10", "0", " 20", "1", " 30", "0", " 10", "2", " 20", "0", " 30", "0", " 10", "2",
                  " 20", "1", " 30", "0", " 10", "1.5", " 20", "1.5", " 30", "0", " 93", "11", " 90", "4", " 90", "0",
                  " 90", "1", " 90", "2", " 90", "3", " 90", "5", " 90", "1", " 90", "4", " 90", "5", " 90", "6",
                  " 90", "2", " 94", "0", " 95", "0"};

// Group 93 counts the entries of the face list, corner counts included: 4 and its 4 corners, then
// 5 and its 5 corners, make 11. Corners number the vertices from 0. Each face is a fan from its
// first corner, so 1, 4, 5, 6, 2 gives 1, 4, 5, then 1, 5, 6 and last 1, 6, 2.
TEST(MeshEntity, FacesOfAnyNumberOfCornersBecomeTriangles) {
    Conversion c(convertMeshEntity, kMesh);
    ASSERT_TRUE(c.converted);
    EXPECT_EQ(c.mesh.vertexCount(), 7u);
    ASSERT_EQ(c.mesh.triangles().size(), 2u + 3u);
    const MeshModel::Triangle& last = c.mesh.triangles().back();
    EXPECT_EQ(std::vector<uint32_t>({last.a, last.b, last.c}), std::vector<uint32_t>({1, 6, 2}));
}

// AutoCAD 2000 and 2004 save a MESH with a picture of itself in its AcDbEntity part: group 92
// there counts the picture's bytes (in 310 groups), and the vertex count is the 92 of
// AcDbSubDMesh. Drawings without subclass markers keep the picture before the mesh's own groups.
TEST(MeshEntity, ProxyGraphicsAreNoPartOfTheMesh) {
    const Lines proxy{" 92", "24", "310", "1800000001000000000000000000000000000000000000", "310", "0000"};
    // The offset 4 skips the first two groups of kMesh, so the copy goes on from its AcDbSubDMesh
    // marker. Taking the first group 92 as the vertex count would give 24 instead of 7.
    const Lines withMarkers =
        join({{"  0", "MESH", "  5", "2A", "100", "AcDbEntity", "  8", "0"}, proxy, {" 62", "1"},
              Lines(kMesh.begin() + 4, kMesh.end())});
    // Here the offset 6 leaves out the marker too, so nothing but the order of the groups tells
    // the picture's 92 from the mesh's own.
    const Lines withoutMarkers = join({{"  0", "MESH", "  8", "0"}, proxy, Lines(kMesh.begin() + 6, kMesh.end())});
    for (const Lines& mesh : {withMarkers, withoutMarkers}) {
        // The SECTION record comes first and is passed over by the 1 at the end, so the converter
        // gets the MESH.
        Conversion c(convertMeshEntity, join({{"  0", "SECTION", "  2", "ENTITIES"}, mesh}), 1);
        ASSERT_TRUE(c.converted);
        EXPECT_EQ(c.mesh.vertexCount(), 7u);
        EXPECT_EQ(c.mesh.triangles().size(), 5u);
    }
}

TEST(MeshEntity, RefusesAFaceListThatDoesNotFit) {
    // Each case breaks one count. A list of 2 entries announces 3 corners but has room for one;
    // vertex 1 is out of range where 0 is the only vertex; group 93 counts 4 where one entry
    // follows; group 92 counts 2 where one vertex follows.
    struct Case {
        const char* name;
        Lines lines;
        const char* detail;
    } cases[] = {
        {"a face past the end of the list",
         {"  0", "MESH", " 92", "1", " 10", "0", " 20", "0", " 30", "0", " 93", "2", " 90", "3", " 90", "0"},
         "the face list of the mesh ends inside a face"},
        {"a vertex the mesh lacks",
         {"  0", "MESH", " 92", "1", " 10", "0", " 20", "0", " 30", "0", " 93", "4", " 90", "3", " 90", "0", " 90", "1",
          " 90", "0"},
         "the face list of the mesh numbers vertex 1 of 1"},
        {"fewer items than counted", {"  0", "MESH", " 92", "0", " 93", "4", " 90", "3"},
         "the face list of the mesh has fewer items than group 93 counts"},
        {"fewer vertices than counted", {"  0", "MESH", " 92", "2", " 10", "0", " 20", "0", " 30", "0"},
         "the face list of the mesh lists fewer vertices than group 92 counts"},
    };
    for (const Case& c : cases)
        expectFailure([&] { Conversion(convertMeshEntity, c.lines); }, {ErrorKind::BadInput, c.detail}, c.name);
}

// 2D entities with a thickness, by the box their walls fill and the triangles they have.
TEST(ExtrudedEntities, SweepTheirOutlineAlongTheirExtrusionDirection) {
    struct Case {
        const char* name;
        Converter convert;
        Lines lines;
        // The box shows position and direction. A line at z 1 with thickness 3 reaches z 4. With
        // the extrusion 0, 0, -1 the circle's centre moves from x 5 to x -5, so radius 2 spans -7
        // to -3, and the thickness leads down to z -1. The solid gives z for its first corner
        // only, and its whole base lies at that height.
        const char* box;
        // A full circle has 48 segments with two wall triangles each, and each end is a fan of 48
        // - 2 = 46. Arcs use the same step: 90 degrees are 12 segments, and 270 to 90 runs through
        // 0 and makes 24, as does the half circle of bulge -1. Arcs and polylines have walls but
        // no ends. The prism has two triangles on each of its six sides.
        size_t triangles;
    } cases[] = {
        {"a line", convertExtrudedLine,
         {"  0", "LINE", "  8", "0", " 39", "3", " 10", "0", " 20", "0", " 30", "1", " 11", "2", " 21", "0", " 31", "1"},
         "0.00 0.00 1.00 - 2.00 0.00 4.00", 2},
        {"a line extruded along y", convertExtrudedLine,
         {"  0", "LINE", " 39", "2", " 10", "0", " 20", "0", " 30", "0", " 11", "1", "210", "0", "220", "1", "230", "0"},
         "0.00 0.00 0.00 - 1.00 2.00 0.00", 2},
        {"a circle: its wall and both ends", convertExtrudedCircle,
         {"  0", "CIRCLE", " 39", "1", " 10", "5", " 20", "0", " 30", "0", " 40", "2"},
         "3.00 -2.00 0.00 - 7.00 2.00 1.00", 48 * 2 + 46 * 2},
        {"a circle extruded downwards: x turned over", convertExtrudedCircle,
         {"  0", "CIRCLE", " 39", "1", " 10", "5", " 20", "0", " 30", "0", " 40", "2", "210", "0", "220", "0", "230", "-1"},
         "-7.00 -2.00 -1.00 - -3.00 2.00 0.00", 48 * 2 + 46 * 2},
        {"a quarter arc", convertExtrudedArc,
         {"  0", "ARC", " 39", "1", " 10", "0", " 20", "0", " 30", "0", " 40", "1", " 50", "0", " 51", "90"},
         "0.00 0.00 0.00 - 1.00 1.00 1.00", 12 * 2},
        {"an arc across 0 degrees", convertExtrudedArc,
         {"  0", "ARC", " 39", "1", " 10", "0", " 20", "0", " 30", "0", " 40", "1", " 50", "270", " 51", "90"},
         "0.00 -1.00 0.00 - 1.00 1.00 1.00", 24 * 2},
        {"a closed lightweight polyline at its elevation", convertExtrudedLwPolyline,
         {"  0", "LWPOLYLINE", " 90", "3", " 70", "1", " 38", "2", " 39", "1", " 10", "0", " 20", "0", " 10", "4", " 20",
          "0", " 10", "4", " 20", "3"},
         "0.00 0.00 2.00 - 4.00 3.00 3.00", 3 * 2},
        {"a bulge of -1: a half circle clockwise, to the left of the way", convertExtrudedLwPolyline,
         {"  0", "LWPOLYLINE", " 90", "2", " 39", "1", " 10", "0", " 20", "0", " 42", "-1", " 10", "0", " 20", "2"},
         "-1.00 0.00 0.00 - 0.00 2.00 1.00", 24 * 2},
        {"a solid: a prism", convertSolid,
         {"  0", "SOLID", " 39", "2", " 10", "0", " 20", "0", " 30", "1", " 11", "3", " 21", "0", " 12", "0", " 22", "1",
          " 13", "3", " 23", "1"},
         "0.00 0.00 1.00 - 3.00 1.00 3.00", 2 * 2 + 4 * 2},
        {"a trace without thickness: filled", convertSolid,
         {"  0", "TRACE", " 10", "0", " 20", "0", " 11", "3", " 21", "0", " 12", "0", " 22", "1", " 13", "3", " 23", "1"},
         "0.00 0.00 0.00 - 3.00 1.00 0.00", 2},
        {"a solid of three corners", convertSolid,
         {"  0", "SOLID", " 10", "0", " 20", "0", " 11", "3", " 21", "0", " 12", "0", " 22", "1"},
         "0.00 0.00 0.00 - 3.00 1.00 0.00", 1},
    };
    for (const Case& c : cases) {
        Conversion conversion(c.convert, c.lines);
        // The check has to end the test here, because box() needs at least one vertex.
        ASSERT_TRUE(conversion.converted) << c.name;
        EXPECT_EQ(conversion.box(), c.box) << c.name;
        EXPECT_EQ(conversion.mesh.triangles().size(), c.triangles) << c.name;
    }
}

// Thickness is group 39. The line and the circle lack it and the polyline has it as 0, and both
// must count as no thickness.
TEST(ExtrudedEntities, WithoutThicknessALineOrCurveDrawsNoSurface) {
    for (auto [convert, lines] : std::vector<std::pair<Converter, Lines>>{
             {convertExtrudedLine, {"  0", "LINE", " 10", "0", " 20", "0", " 11", "1", " 21", "0"}},
             {convertExtrudedCircle, {"  0", "CIRCLE", " 10", "0", " 20", "0", " 40", "1"}},
             {convertExtrudedLwPolyline, {"  0", "LWPOLYLINE", " 39", "0", " 10", "0", " 20", "0", " 10", "1", " 20", "0"}},
         })
        EXPECT_FALSE(Conversion(convert, lines).converted) << lines[1];
}

TEST(ExtrudedEntities, A2DPolylineReadsItsVerticesUpToItsEnd) {
    // Elevation 5 and thickness 2 make the walls run from z 5 to z 7. Flag 1 closes the outline,
    // so the three vertices have three walls of two triangles each. Had the frame point at 50, 50
    // been used, both the box and the number of triangles would change.
    Lines header{"  0", "POLYLINE", "  8", "0", " 66", "1", " 10", "0", " 20", "0", " 30", "5", " 39", "2", " 70", "1"};
    Lines frame{"  0", "VERTEX", " 10", "50", " 20", "50", " 70", "16"}; // a spline's frame point: left out
    Conversion c(convertExtrudedPolyline,
                 join({header, {"  0", "VERTEX", " 10", "0", " 20", "0"}, frame, {"  0", "VERTEX", " 10", "1", " 20", "0"},
                       {"  0", "VERTEX", " 10", "1", " 20", "1"}, kSeqEnd, {"  0", "LINE"}}));
    ASSERT_TRUE(c.converted);
    EXPECT_EQ(c.next, "LINE");
    EXPECT_EQ(c.box(), "0.00 0.00 5.00 - 1.00 1.00 7.00");
    EXPECT_EQ(c.mesh.triangles().size(), 3u * 2);

    // Without a thickness nothing is drawn, yet the vertices and the SEQEND must still be read.
    // Otherwise the next record would be a VERTEX, which the caller would meet as an entity of its
    // own.
    Conversion flat(convertExtrudedPolyline, join({{"  0", "POLYLINE", " 70", "0"}, {"  0", "VERTEX", " 10", "0"},
                                                   {"  0", "VERTEX", " 10", "1"}, kSeqEnd, {"  0", "LINE"}}));
    EXPECT_FALSE(flat.converted);
    EXPECT_EQ(flat.next, "LINE");
}

} // namespace
} // namespace vellomar::testing
