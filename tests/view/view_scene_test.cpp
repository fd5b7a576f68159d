/*
 * Writes small DXF drawings, runs a whole conversion on them and checks the view scene that the
 * conversion filled on the way. A drawing is pieced together from lists of group codes and values,
 * joined to text and converted by a host that offers a scene builder; the scene is taken out of
 * the builder once the run has ended. The last two tests run no conversion: one gives a mesh
 * straight to the builder, the other cuts a handmade scene into parts.
 */
#include "output/camera_drawings.h"
#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"
#include "support/recording_host.h"
#include "support/test_files.h"
#include "view/view_scene_builder.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

// The 3D view's input as a conversion fills it: the meshes the converters build, with their
// colours as CAD shows them, blocks placed by their references, and the drawing's camera and lights.
namespace vellomar::testing {
namespace {

using vellomar::operator+;
using vellomar::testing::operator+;

// Offers the run a builder to fill. The host keeps ownership and the run gets a plain pointer, so
// the scene has to be taken while the host still lives.
class ViewHost : public RecordingHost {
public:
    ViewSceneBuilder builder;
    ViewSceneBuilder* viewScene() override { return &builder; }
};

std::string text(const Lines& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// A unit square in the plane z = 0 with its lower left corner at (x0, 0). The colour lines go in
// before the corners; an empty list leaves the entity without a colour of its own, so its layer
// decides.
Lines face(const char* layer, const Lines& colour, double x0) {
    auto n = [](double v) { return std::to_string(v); };
    return Lines{"  0", "3DFACE", "  8", layer} + colour +
           Lines{" 10", n(x0), " 20", "0", " 30", "0", " 11", n(x0 + 1), " 21", "0", " 31", "0",
                 " 12", n(x0 + 1), " 22", "1", " 32", "0", " 13", n(x0), " 23", "1", " 33", "0"};
}

// Each call has its own folder, host and state, so nothing carries over from one drawing to the
// next.
ViewScene convert(const Lines& drawing, ConversionState* kept = nullptr) {
    TempDir dir;
    ViewHost host;
    host.outputPath = dir.file("view.pov");
    ConversionState state;
    state.readPathMacro = buildReadPathMacro();
    writeFile(dir.file("view.dxf"), text(drawing));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a scene. After a failed run the caller still gets whatever the builder holds.
    EXPECT_TRUE(runConversion(dir.file("view.dxf"), ConversionOptions{}, state, host).completed);
    // The state ends with this function, so a caller who wants to compare with it gets a copy,
    // made after the run has filled it.
    if (kept) *kept = state;
    return host.builder.take();
}

// WALLS has only a palette index, 1 for red. ROOF has both an index, 30, and a true colour,
// 1193046 (0x123456), which shows which of the two wins.
const Lines kLayers{"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "2",
                    "  0", "LAYER", "  2", "WALLS", " 70", "0", " 62", "1", "  6", "CONTINUOUS",
                    "  0", "LAYER", "  2", "ROOF", " 70", "0", " 62", "30", "420", "1193046", "  6", "CONTINUOUS",
                    "  0", "ENDTAB", "  0", "ENDSEC"};

// The group's mesh list holds indices into the scene's meshes, hence the double lookup. Only the
// first corner's colour is read.
uint32_t colourOfMesh(const ViewScene& scene, size_t group) { return scene.meshes[scene.drawing.meshes[group]].colours[0]; }

TEST(ViewScene, FacesTakeTheColoursCadShows) {
    const ViewScene scene =
        convert(kLayers + Lines{"  0", "SECTION", "  2", "ENTITIES"} + face("WALLS", {}, 0) +
                face("ROOF", {}, 2) + face("WALLS", {" 62", "5"}, 4) + face("NOWHERE", {}, 6) +
                Lines{"  0", "ENDSEC", "  0", "EOF"});
    ASSERT_EQ(scene.drawing.meshes.size(), 1u) << "one mesh for the drawing's faces";
    const ViewMesh& mesh = scene.meshes[scene.drawing.meshes[0]];
    // Four faces of four corners each, not shared between faces, so face n starts at corner 4n.
    // Two triangles a face make the 8 below.
    ASSERT_EQ(mesh.positions.size(), 16u);
    EXPECT_EQ(mesh.triangleCount(), 8u);
    // Each face's corners in turn: its layer's palette colour, a true colour before the index,
    // the entity's own, white for a layer the table lacks.
    EXPECT_EQ(mesh.colours[0], opaque(0xFF0000));
    EXPECT_EQ(mesh.colours[4], opaque(1193046));
    EXPECT_EQ(mesh.colours[8], opaque(0x0000FF));
    EXPECT_EQ(mesh.colours[12], opaque(0xFFFFFF));
    // Corners relative to the mesh's origin, in the drawing's axes; no normals of their own.
    const Vec3 corner = mesh.origin + Vec3{mesh.positions[9][0], mesh.positions[9][1], mesh.positions[9][2]};
    // Corner 9 is the second corner of the third face, which starts at x0 = 4: 4 + 1 = 5.
    EXPECT_EQ(corner, (Vec3{5, 0, 0}));
    EXPECT_EQ(mesh.normals[9], (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(colourOfMesh(scene, 0), opaque(0xFF0000));
}

TEST(ViewScene, BlocksArePlacedByTheirReferencesWithTheColoursTheyInherit) {
    // The base point lies off the origin, at (1, 0, 0), so that a placement which forgot to
    // subtract it would show.
    const Lines block{"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "B", " 70", "0",
                      " 10", "1", " 20", "0", " 30", "0"};
    ConversionState state;
    const ViewScene scene = convert(
        kLayers + block + face("0", {}, 1) + face("WALLS", {" 62", "0"}, 3) + face("WALLS", {" 62", "3"}, 5) +
            Lines{"  0", "ENDBLK", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES",
                  "  0", "INSERT", "  8", "WALLS", "  2", "B", " 10", "10", " 20", "0", " 30", "0",
                  "  0", "INSERT", "  8", "ROOF", "  2", "B", " 10", "0", " 20", "20", " 30", "0", " 70", "2",
                  " 71", "3", " 44", "7", " 45", "5", " 50", "90",
                  "  0", "ENDSEC", "  0", "EOF"},
        &state);
    ASSERT_EQ(scene.blocks.count("B"), 1u);
    const ViewGroup& b = scene.blocks.at("B");
    ASSERT_EQ(b.meshes.size(), 1u);
    const ViewMesh& mesh = scene.meshes[b.meshes[0]];
    EXPECT_EQ(mesh.colours[0], kInheritedColour) << "layer 0 inside a block";
    EXPECT_EQ(mesh.colours[4], kInheritedColour) << "BYBLOCK";
    EXPECT_EQ(mesh.colours[8], opaque(0x00FF00)) << "its own colour";
    ASSERT_EQ(scene.drawing.placements.size(), 7u) << "one reference and a MINSERT of 2 x 3";

    const std::vector<ViewInstance> placed = placedMeshes(scene);
    // The block has a single mesh, so each of the 7 placements gives one instance.
    ASSERT_EQ(placed.size(), 7u);
    // The block's base point (1, 0, 0) goes to the insertion point.
    EXPECT_EQ(placed[0].map.apply({1, 0, 0}), (Vec3{10, 0, 0}));
    EXPECT_EQ(placed[0].colour, opaque(0xFF0000)) << "the reference's layer";
    EXPECT_EQ(placed[1].colour, opaque(1193046));
    // A MINSERT's copies: the array's columns 7 apart and rows 5 apart, all turned a quarter.
    const Vec3 second = placed[2].map.apply({1, 0, 0});
    EXPECT_NEAR(second[0], 0, 1e-12);
    // The second copy is the next column: its offset (7, 0) turned by 90 degrees is (0, 7), and
    // from the insertion point (0, 20) that gives y = 27. The next row would be at (-5, 20)
    // instead.
    EXPECT_NEAR(second[1], 27, 1e-12);
    // Three faces of two triangles make 6 in the block, counted once for each of the 7 instances.
    EXPECT_EQ(triangleCount(scene, placed), 7u * 6u);
    EXPECT_EQ(scene.extents.min, state.extents.min);
    EXPECT_EQ(scene.extents.max, state.extents.max);
}

TEST(ViewScene, PolygonMeshesAndTheCameraAndLightsOfTheDrawing) {
    Lines mesh{"  0", "POLYLINE", "  8", "WALLS", " 66", "1", " 70", "16", " 71", "3", " 72", "3"};
    // Vertices run along a row first. The height r * c bends the grid, up to 4 at the far corner.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            mesh = mesh + Lines{"  0", "VERTEX", "  8", "WALLS", " 10", std::to_string(c), " 20", std::to_string(r),
                                " 30", std::to_string(r * c), " 70", "64"};
    mesh = mesh + Lines{"  0", "SEQEND", "  8", "WALLS"};
    const ViewScene scene =
        convert(kLayers + Lines{"  0", "SECTION", "  2", "ENTITIES"} + mesh +
                cameraEntity({"0", "-10", "2", "0", "0", "0", "0", "0", "1", "45", ""}) + targetPoint({"1", "2", "3"}) +
                pointEntity({"0", "0", "0"}, xdata("light_source", {"5", "6", "7", "0", "0", "White"})) +
                Lines{"  0", "ENDSEC", "  0", "EOF"});
    ASSERT_EQ(scene.drawing.meshes.size(), 1u);
    const ViewMesh& grid = scene.meshes[scene.drawing.meshes[0]];
    EXPECT_EQ(grid.positions.size(), 9u) << "each vertex once";
    // 3 x 3 vertices enclose 2 x 2 cells, each split into two triangles.
    EXPECT_EQ(grid.triangleCount(), 8u);
    EXPECT_EQ(grid.colours[0], opaque(0xFF0000));
    ASSERT_TRUE(scene.camera);
    // The aim is the target point's (1, 2, 3), not the 0, 0, 0 among the camera's own values.
    EXPECT_EQ(*scene.camera, (ViewCamera{{0, -10, 2}, {1, 2, 3}, {0, 0, 1}, 45}));
    ASSERT_EQ(scene.markers.size(), 2u);
    // The light comes before the camera although the drawing has them the other way round. Its
    // position is the one in the extended data, not the point entity's own (0, 0, 0).
    EXPECT_EQ(scene.markers[0].kind, ViewMarker::Kind::Light);
    EXPECT_EQ(scene.markers[0].position, (Vec3{5, 6, 7}));
    EXPECT_EQ(scene.markers[1].kind, ViewMarker::Kind::Camera);
    EXPECT_EQ(scene.markers[1].aim, (Vec3{1, 2, 3}));
}

// A model's normals reach the corners, and a triangle's own surface its colour.
TEST(ViewScene, NormalsAndColoursOfSingleTrianglesAreKept) {
    ViewSceneBuilder builder;
    // No layer table is read here, so the layer's colour is given by hand.
    builder.setLayerColour("WALLS", 0xFF0000);
    MeshModel mesh;
    mesh.surface.layer = "WALLS";
    for (const MeshModel::Point& p : {MeshModel::Point{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}) mesh.addPoint(p);
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(0, 2, 3);
    const uint32_t up = mesh.addNormal({0, 0, 1}), tilted = mesh.addNormal({0, -0.6, 0.8});
    // Normal triangles pair with the triangles by order: the second one belongs to corners 0, 2,
    // 3, so the tilted normal falls on point 3.
    mesh.addNormalTriangle(up, up, up);
    mesh.addNormalTriangle(up, up, tilted);
    Surface blue = mesh.surface;
    blue.colour = {EntityColour::Kind::Index, 5};
    mesh.setTriangleSurface(1, mesh.addFaceSurface(blue));
    builder.addMesh(mesh, EntityScope::Drawing);
    const ViewScene scene = builder.take();
    ASSERT_EQ(scene.meshes.size(), 1u);
    const ViewMesh& out = scene.meshes[0];
    // The two triangles share points 0 and 2 but differ in colour, so no corner is shared: 2 x 3 =
    // 6.
    ASSERT_EQ(out.positions.size(), 6u);
    EXPECT_EQ(out.normals[0], (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(out.normals[5], (std::array<float, 3>{0, -0.6f, 0.8f}));
    EXPECT_EQ(out.colours[0], opaque(0xFF0000));
    EXPECT_EQ(out.colours[3], opaque(0x0000FF));
    const Vec3 corner = out.origin + Vec3{out.positions[5][0], out.positions[5][1], out.positions[5][2]};
    EXPECT_EQ(corner, (Vec3{0, 1, 1}));
}

// The parts of a scene hold every triangle once, with the corners it uses, and all else whole.
TEST(ViewScene, APartsTrianglesMakeUpTheWhole) {
    ViewScene scene;
    // Indices of the two meshes added below, with 10 and 11 triangles, 21 in all.
    scene.drawing.meshes = {0, 1};
    for (int m = 0; m < 2; ++m) {
        ViewMesh& mesh = scene.meshes.emplace_back();
        mesh.origin = {double(m), 0, 0};
        for (int i = 0; i < 10 + m; ++i) {
            for (int k = 0; k < 3; ++k) {
                mesh.positions.push_back({float(i), float(k), float(m)});
                mesh.normals.push_back({0, 0, 0});
                mesh.colours.push_back(opaque(static_cast<uint32_t>(i)));
                mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size() - 1));
            }
        }
    }
    scene.markers.push_back({ViewMarker::Kind::Light, {1, 2, 3}, {1, 2, 3}});
    using Corner = std::tuple<double, double, double, uint32_t>;
    // A multiset, so that a triangle held by two parts counts twice and the comparison fails.
    // Corners keep their order, which also checks the winding. Only x adds the origin, as the
    // origins here differ from zero in x alone.
    auto triangles = [](const ViewScene& s) {
        std::multiset<std::array<Corner, 3>> all;
        for (const ViewMesh& mesh : s.meshes)
            for (size_t t = 0; t < mesh.indices.size(); t += 3) {
                std::array<Corner, 3> corners;
                for (size_t k = 0; k < 3; ++k) {
                    const uint32_t i = mesh.indices[t + k];
                    corners[k] = {mesh.origin[0] + mesh.positions[i][0], mesh.positions[i][1], mesh.positions[i][2],
                                  mesh.colours[i]};
                }
                all.insert(corners);
            }
        return all;
    };
    // One part is the whole scene, 3 and 4 do not divide the triangles evenly, and 25 parts for 21
    // triangles leave some parts without a triangle.
    for (int parts : {1, 3, 4, 25}) {
        std::multiset<std::array<Corner, 3>> together;
        for (int part = 0; part < parts; ++part) {
            const ViewScene slice = sliceOf(scene, part, parts);
            // Both meshes stay in a part even when it has none of their triangles, so the indices
            // in the drawing's mesh list still hold.
            ASSERT_EQ(slice.meshes.size(), 2u);
            EXPECT_EQ(slice.drawing.meshes, scene.drawing.meshes);
            EXPECT_EQ(slice.markers.size(), 1u);
            // At most one corner for each index: a part that copied all corners of a mesh along
            // with a few triangles would fail here.
            for (const ViewMesh& mesh : slice.meshes) EXPECT_LE(mesh.positions.size(), mesh.indices.size());
            for (const auto& t : triangles(slice)) together.insert(t);
        }
        EXPECT_EQ(together, triangles(scene)) << parts << " parts";
    }
}

} // namespace
} // namespace vellomar::testing
