/*
 * Feeds small faces to a FaceGatherer and reads back the mesh2 objects it writes, to check how
 * faces are joined by surface, when a mesh is written early and what is left out. The face helper
 * builds the input, and Gathering keeps the gatherer together with its output file. The text can
 * be compared only after finish has written what is still held, closed the file and committed the
 * set. Counting "mesh2 {" and "<" then shows how the faces were split and that none was lost or
 * doubled.
 */
#include "convert/mesh_model.h"
#include "foundation/output_file.h"
#include "foundation/output_set.h"
#include "output/face_gatherer.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomar {
namespace {

using testing::readFile;
using testing::TempDir;

// A face as the face converter gives it: corners 1 to 4 at x = at + 0, 1, 1, 0 (y = 0 or 1,
// z = 0), triangles 2-1-3 and 1-3-4; a DXF triangle repeats corner 3 as corner 4.
MeshModel face(int at, bool triangle = false) {
    MeshModel mesh;
    // For a triangle the fourth corner moves from x = 0 to x = 1 and so falls on the third, which
    // leaves the second triangle, 0-2-3, with two equal corners.
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {triangle ? 1 : 0, 1}};
    for (const auto& corner : corners) {
        const int x = at + corner[0], y = corner[1];
        // Each position goes in twice, as numbers and as text, in the drawing's order x, y, z. The
        // written vertex swaps the last two: corner (1, 1, 0) comes out as <1,0,1>.
        mesh.addPoint({double(x), double(y), 0});
        mesh.addCoordinate(std::to_string(x));
        mesh.addCoordinate(std::to_string(y));
        mesh.addCoordinate("0");
    }
    mesh.addTriangle(1, 0, 2);
    mesh.addTriangle(0, 2, 3);
    return mesh;
}

struct Gathering {
    TempDir dir;
    OutputSet outputs;
    OutputFile out{outputs, dir.file("faces.inc")};
    FaceGatherer gatherer;
    std::vector<size_t> hints = std::vector<size_t>(16, 0);

    explicit Gathering(FaceGatherer::Limits limits = FaceGatherer::kLimits) : gatherer(limits) {}

    void add(int at, const std::string& surface, bool triangle = false) {
        // The hint slot depends only on the length of the surface text, so "L1" and "L2" share
        // one. A hint left by another surface must therefore not put a face into the wrong mesh.
        gatherer.add(out, face(at, triangle), surface, hints[surface.size() % hints.size()]);
    }
    std::string finish() {
        gatherer.writeAll(out);
        out.close();
        outputs.commit();
        return readFile(dir.file("faces.inc"));
    }
};

size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// The triangle adds three vertices and one index triple to the four and two of the full face,
// hence 7 and 3. Its indices are shifted by the four vertices before it: 1,0,2 becomes 5,4,6.
// Meshes come in the order in which their surfaces first appeared, and an empty surface writes no
// texture line.
TEST(FaceGatherer, GathersFacesBySurfaceAndLeavesOutTrianglesWithEqualCorners) {
    Gathering g;
    g.add(0, "     texture { WALL }\n");
    g.add(5, "");
    g.add(2, "     texture { WALL }\n", true);
    g.add(7, "", true);
    EXPECT_EQ(g.finish(), "mesh2 {\n"
                          "     vertex_vectors {\n"
                          "          7,\n"
                          "          <0,0,0>,<1,0,0>,<1,0,1>,<0,0,1>,\n"
                          "          <2,0,0>,<3,0,0>,<3,0,1>\n"
                          "     }\n"
                          "     face_indices {\n"
                          "          3,\n"
                          "          <1,0,2>,<0,2,3>,<5,4,6>\n"
                          "     }\n"
                          "     texture { WALL }\n"
                          "}\r\n"
                          "mesh2 {\n"
                          "     vertex_vectors {\n"
                          "          7,\n"
                          "          <5,0,0>,<6,0,0>,<6,0,1>,<5,0,1>,\n"
                          "          <7,0,0>,<8,0,0>,<8,0,1>\n"
                          "     }\n"
                          "     face_indices {\n"
                          "          3,\n"
                          "          <1,0,2>,<0,2,3>,<5,4,6>\n"
                          "     }\n"
                          "}\r\n");
}

TEST(FaceGatherer, FacesWithoutTriangleAddNothing) {
    Gathering g;
    MeshModel point;
    // With its four corners in one place both triangles are dropped, and not even an empty mesh2
    // may remain.
    for (int i = 0; i < 4; ++i) {
        point.addPoint({1, 1, 1});
        for (int axis = 0; axis < 3; ++axis) point.addCoordinate("1");
    }
    point.addTriangle(1, 0, 2);
    point.addTriangle(0, 2, 3);
    size_t hint = 0;
    g.gatherer.add(g.out, point, "", hint);
    EXPECT_EQ(g.finish(), "");
}

// A mesh is written before it would pass the bound, so no object holds more triangles.
TEST(FaceGatherer, AMeshIsWrittenAtTheTriangleBound) {
    Gathering g({5, FaceGatherer::kLimits.budget});
    // Each face brings two triangles, so a third face would make 6 against a bound of 5. Meshes
    // are written at 4, which gives 4 + 4 + 4 + 2 for the seven faces.
    for (int i = 0; i < 7; ++i) g.add(3 * i, "");
    std::string text = g.finish();
    EXPECT_EQ(count(text, "mesh2 {"), 4u) << text;
    EXPECT_EQ(count(text, "face_indices {\n          4,\n"), 3u) << text;
    EXPECT_EQ(count(text, "face_indices {\n          2,\n"), 1u) << text;
    EXPECT_EQ(count(text, "<"), 7u * (4 + 2)) << text; // every vertex and face written once
}

// With the budget spent, every mesh held is written: the memory held stays within it however
// many surfaces the faces name.
TEST(FaceGatherer, TheBudgetBoundsWhatIsHeldWhateverTheSurfaces) {
    Gathering g({FaceGatherer::kLimits.triangles, 1}); // room for the fewest chunks: one mesh
    // Neighbouring faces never share a surface, so with room for one mesh each face pushes out the
    // one before it: 3000 meshes. With the default limits the six faces of each surface meet in
    // one mesh, which leaves 500.
    for (int i = 0; i < 3000; ++i) g.add(i, "     texture { L" + std::to_string(i % 500) + " }\n");
    std::string text = g.finish();
    EXPECT_EQ(count(text, "mesh2 {"), 3000u);
    EXPECT_EQ(count(text, "<"), 3000u * (4 + 2));
    Gathering roomy;
    for (int i = 0; i < 3000; ++i) roomy.add(i, "     texture { L" + std::to_string(i % 500) + " }\n");
    EXPECT_EQ(count(roomy.finish(), "mesh2 {"), 500u);
}

} // namespace
} // namespace vellomar
