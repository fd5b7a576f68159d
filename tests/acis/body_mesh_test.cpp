#include "brep/body_mesh.h"
#include "convert/acis_entity.h"
#include "dxf/acds_data.h"
#include "dxf/record_reader.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

// ACIS bodies of real drawings meshed: closed, facing outwards, of the right size and in the
// right place, in SAT (R2000 to R2010) and in SAB (R2013 on, in the ACDSDATA section, ASCII and
// binary).
namespace vellomar::testing {
namespace {

struct Meshed {
    std::string type;
    BodyMesh mesh;
    size_t unreadFaces = 0;
};

// Every ACIS entity of the drawing (among its entities and in its blocks), meshed.
std::vector<Meshed> meshesOf(const std::string& drawing) {
    RecordReader reader(sourcePath(drawing));
    AcdsData acds(reader);
    AcisEntityReader acis;
    std::vector<Meshed> meshes;
    for (;;) {
        const Record& record = reader.next();
        if (record.type() == "EOF") break;
        std::string_view type = record.type();
        if (type != "3DSOLID" && type != "REGION" && type != "BODY" && type != "SURFACE") continue;
        const std::string handle(record.value(5));
        auto outcome = acis.read(record, [&](std::string& bytes) { return acds.find(handle, bytes); });
        EXPECT_EQ(outcome, AcisEntityReader::Outcome::Meshed) << drawing << " " << handle << ": " << acis.problem();
        meshes.push_back({std::string(type), acis.mesh(), acis.unreadFaces().size()});
    }
    return meshes;
}

double length(const AcisPoint& p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }
AcisPoint minus(const AcisPoint& a, const AcisPoint& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
AcisPoint cross(const AcisPoint& a, const AcisPoint& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const AcisPoint& a, const AcisPoint& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// What is wrong with a solid's mesh as a closed surface facing outwards: with the points welded
// where they coincide, every edge of a triangle is met by exactly one triangle running it the
// other way; each triangle turns as its vertices' normals point; the volume is positive.
std::string closednessProblem(const BodyMesh& mesh) {
    std::map<std::array<long long, 3>, uint32_t> welded;
    std::vector<uint32_t> id(mesh.points.size());
    for (size_t i = 0; i < mesh.points.size(); ++i) {
        std::array<long long, 3> key;
        for (int k = 0; k < 3; ++k) key[k] = std::llround(mesh.points[i][k] * 1e6);
        id[i] = welded.emplace(key, static_cast<uint32_t>(welded.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    double volume = 0;
    size_t against = 0;
    for (const auto& t : mesh.triangles) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = id[t[k]], b = id[t[(k + 1) % 3]];
            if (a != b) edges[{a, b}] += 1;
        }
        const AcisPoint& o = mesh.points[t[0]];
        const AcisPoint n = cross(minus(mesh.points[t[1]], o), minus(mesh.points[t[2]], o));
        volume += dot(mesh.points[t[0]], cross(mesh.points[t[1]], mesh.points[t[2]])) / 6;
        AcisPoint normals{};
        for (uint32_t v : t)
            for (int k = 0; k < 3; ++k) normals[k] += mesh.normals[v][k];
        if (length(n) > 1e-12 && dot(n, normals) < 0) ++against;
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " is met " +
                   std::to_string(count) + " time(s), its way back " +
                   std::to_string(back == edges.end() ? 0 : back->second);
    }
    if (against > 0) return std::to_string(against) + " triangle(s) turn against their normals";
    if (volume <= 0) return "the volume is not positive: " + std::to_string(volume);
    return "";
}

std::set<std::array<double, 3>> cornersOf(const BodyMesh& mesh) {
    std::set<std::array<double, 3>> corners;
    for (const AcisPoint& p : mesh.points) corners.insert({std::round(p[0] * 1e9) / 1e9, std::round(p[1] * 1e9) / 1e9,
                                                           std::round(p[2] * 1e9) / 1e9});
    return corners;
}

class Solids : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    }
};

// The boxes of make_solids.py: SAT, SAB in ASCII, SAB in binary DXF.
TEST_P(Solids, AreClosedBoxesWithTheirCornersWhereTheDrawingPutsThem) {
    std::vector<Meshed> meshes = meshesOf(std::string("tests/acis/drawings/") + GetParam());
    ASSERT_EQ(meshes.size(), 2u); // the block's box comes first, in the BLOCKS section
    std::set<std::array<double, 3>> unit, placed;
    for (double x : {-0.5, 0.5})
        for (double y : {-0.5, 0.5})
            for (double z : {-0.5, 0.5}) {
                unit.insert({x, y, z});
                placed.insert({10 + 2 * x, 2 * y, 2 * z}); // moved by the body's transform
            }
    EXPECT_EQ(cornersOf(meshes[0].mesh), unit);
    EXPECT_EQ(cornersOf(meshes[1].mesh), placed);
    for (const Meshed& m : meshes) {
        EXPECT_TRUE(m.mesh.closed);
        EXPECT_EQ(m.mesh.triangles.size(), 12u);
        EXPECT_EQ(closednessProblem(m.mesh), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, Solids,
                         ::testing::Values("boxes_r2000.dxf", "boxes_r2018.dxf", "boxes_r2018_binary.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(CurvedSolids, ASphereInTheAcdsdataSectionLiesOnItsRadius) {
    if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    std::vector<Meshed> meshes = meshesOf("tests/corpus/ezdxf__xref_sphere.dxf");
    ASSERT_EQ(meshes.size(), 1u);
    const BodyMesh& mesh = meshes[0].mesh;
    EXPECT_GT(mesh.triangles.size(), 200u);
    EXPECT_TRUE(mesh.closed);
    EXPECT_EQ(closednessProblem(mesh), "");
    for (size_t i = 0; i < mesh.points.size(); ++i) {
        ASSERT_NEAR(length(mesh.points[i]), 5, 1e-9) << "vertex " << i;
        // Smooth: each vertex's normal points away from the centre.
        ASSERT_NEAR(dot(mesh.normals[i], mesh.points[i]) / 5, 1, 1e-6) << "vertex " << i;
    }
    // Within the chord tolerance: the middle of every triangle is near the sphere.
    const double tolerance = kRelativeDeflection * std::sqrt(3.0) * 10;
    for (const auto& t : mesh.triangles) {
        AcisPoint centre{};
        for (uint32_t v : t)
            for (int k = 0; k < 3; ++k) centre[k] += mesh.points[v][k] / 3;
        ASSERT_GT(length(centre), 5 - tolerance);
    }
}

TEST(CurvedSolids, PlanesConesAndATorusFromAnotherCadProgramAreClosed) {
    if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    std::vector<Meshed> meshes = meshesOf("tests/corpus/ezdxf__3dsolids.dxf");
    ASSERT_EQ(meshes.size(), 5u); // four among the entities, one in a block
    for (size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(meshes[i].unreadFaces, 0u) << "solid " << i;
        EXPECT_TRUE(meshes[i].mesh.closed) << "solid " << i;
        EXPECT_EQ(closednessProblem(meshes[i].mesh), "") << "solid " << i;
    }
}

} // namespace
} // namespace vellomar::testing
namespace vellomar::testing {
namespace {

// Cylinders of the SAT that make_solids.py writes out: round, and elliptical with its body moved
// by a transform; their rims lie on their ellipses, and the round one's rim is cut finely enough
// to show no facets where it fills a picture of 800 x 600 (its deflection 0.1 % of its diagonal).
TEST(CurvedSolids, CylindersRoundAndEllipticalLieOnTheirSurfaces) {
    if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    std::vector<Meshed> meshes = meshesOf("tests/acis/drawings/cylinders_r2010.dxf");
    ASSERT_EQ(meshes.size(), 3u); // and the region
    for (size_t i = 0; i < 2; ++i) {
        const BodyMesh& mesh = meshes[i].mesh;
        EXPECT_TRUE(mesh.closed) << "cylinder " << i;
        EXPECT_EQ(closednessProblem(mesh), "") << "cylinder " << i;
        const double cx = i == 0 ? 0 : 3, b = i == 0 ? 0.5 : 0.25;
        std::set<std::pair<long long, long long>> rim;
        for (const AcisPoint& p : mesh.points) {
            const double x = (p[0] - cx) / 0.5, y = p[1] / b;
            if (std::abs(p[2] - 1) < 1e-12 && std::abs(x * x + y * y - 1) < 1e-6)
                rim.insert({std::llround(p[0] * 1e6), std::llround(p[1] * 1e6)});
            ASSERT_LE(x * x + y * y, 1 + 1e-9) << "cylinder " << i << ": a point outside it";
        }
        // A chord of the rim leaves the circle by at most the tolerance.
        if (i == 0) {
            const double deflection = kRelativeDeflection * std::sqrt(3.0);
            const double most = 2 * std::acos(1 - deflection / 0.5);
            EXPECT_GE(static_cast<double>(rim.size()), 2 * M_PI / most) << "rim points";
        }
    }
}

// A REGION is an open sheet: meshed, but no closed surface, so POV-Ray is not told it has an inside.
TEST(CurvedSolids, ARegionIsAFlatSheetThatIsNotClosed) {
    if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    std::vector<Meshed> meshes = meshesOf("tests/acis/drawings/cylinders_r2010.dxf");
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[2].type, "REGION");
    const BodyMesh& mesh = meshes[2].mesh;
    EXPECT_FALSE(mesh.closed);
    EXPECT_EQ(mesh.triangles.size(), 2u);
    std::set<std::array<double, 3>> corners{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EXPECT_EQ(cornersOf(mesh), corners);
    for (const AcisPoint& normal : mesh.normals) EXPECT_EQ(normal, (AcisPoint{0, 0, 1}));
}

} // namespace
} // namespace vellomar::testing
namespace vellomar::testing {
namespace {

// The same torus saved by BricsCAD as R2000 (ACIS 4.00: records without ids or patterns), R2004
// (ACIS 208.00), R2007 and R2010: centre (128, 135, 0) by its transform, radii 32 and 10.
TEST(CurvedSolids, ATorusOfEverySatVersionLiesOnItsSurface) {
    if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    for (const char* version : {"r2000", "r2004", "r2007", "r2010"}) {
        std::vector<Meshed> meshes = meshesOf(std::string("tests/corpus/ezdxf__torus_") + version + ".dxf");
        ASSERT_EQ(meshes.size(), 1u) << version;
        const BodyMesh& mesh = meshes[0].mesh;
        EXPECT_TRUE(mesh.closed) << version;
        EXPECT_EQ(closednessProblem(mesh), "") << version;
        EXPECT_GT(mesh.triangles.size(), 500u) << version;
        for (const AcisPoint& p : mesh.points) {
            const double ring = std::hypot(p[0] - 128, p[1] - 135) - 32;
            ASSERT_NEAR(std::hypot(ring, p[2]), 10, 1e-6) << version;
        }
    }
}

} // namespace
} // namespace vellomar::testing
namespace vellomar::testing {
namespace {

// The box of make_solids.py whose top is a B-spline face, z = 1 + x y / 2 + y^2 over x 0 to 2 and
// y 0 to 1, cubic by quadratic, bounded by a straight edge and three B-spline curves (one of them
// rational); and that top alone as a SURFACE moved up by 5.
double splineTop(double x, double y) { return 1 + x * y / 2 + y * y; }

TEST(SplineSolids, ABoxWithABSplineTopIsClosedAndLiesOnItsSurfaces) {
    if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    std::vector<Meshed> meshes = meshesOf("tests/acis/drawings/spline_top_r2010.dxf");
    ASSERT_EQ(meshes.size(), 2u);
    const BodyMesh& mesh = meshes[0].mesh;
    EXPECT_EQ(meshes[0].unreadFaces, 0u);
    EXPECT_TRUE(mesh.closed);
    EXPECT_EQ(closednessProblem(mesh), "");
    // Every point lies on one of the five planes or on the top, and none above the top.
    size_t onTop = 0;
    for (const AcisPoint& p : mesh.points) {
        const double top = splineTop(p[0], p[1]);
        ASSERT_LE(p[2], top + 1e-7);
        const bool onPlane = std::abs(p[2]) < 1e-9 || std::abs(p[1]) < 1e-9 || std::abs(p[1] - 1) < 1e-9 ||
                             std::abs(p[0]) < 1e-9 || std::abs(p[0] - 2) < 1e-9;
        if (!onPlane) {
            ASSERT_NEAR(p[2], top, 1e-7) << p[0] << " " << p[1];
        }
        if (std::abs(p[2] - top) < 1e-7) ++onTop;
    }
    EXPECT_GT(onTop, 50u);
    // The top's triangles leave it by no more than the chord tolerance, and its normals are the
    // surface's: (-dz/dx, -dz/dy, 1), normalised.
    const double deflection = kRelativeDeflection * std::sqrt(4.0 + 1 + 9);
    double volume = 0;
    for (const auto& t : mesh.triangles) {
        volume += dot(mesh.points[t[0]], cross(mesh.points[t[1]], mesh.points[t[2]])) / 6;
        bool top = true;
        for (uint32_t v : t) top = top && std::abs(mesh.points[v][2] - splineTop(mesh.points[v][0], mesh.points[v][1])) < 1e-7;
        if (!top) continue;
        AcisPoint centre{};
        for (uint32_t v : t)
            for (int k = 0; k < 3; ++k) centre[k] += mesh.points[v][k] / 3;
        const double dx = centre[1] / 2, dy = centre[0] / 2 + 2 * centre[1];
        ASSERT_LE(std::abs(centre[2] - splineTop(centre[0], centre[1])) / std::sqrt(1 + dx * dx + dy * dy), deflection);
        for (uint32_t v : t) {
            const AcisPoint& p = mesh.points[v];
            if (std::abs(p[0]) < 1e-9 || std::abs(p[0] - 2) < 1e-9 || std::abs(p[1]) < 1e-9 || std::abs(p[1] - 1) < 1e-9)
                continue; // an edge's corner belongs to the side face too
            const double nx = -p[1] / 2, ny = -(p[0] / 2 + 2 * p[1]), l = std::sqrt(nx * nx + ny * ny + 1);
            ASSERT_NEAR(dot(mesh.normals[v], {nx / l, ny / l, 1 / l}), 1, 1e-6);
        }
    }
    // Its volume: the integral of the top over the rectangle, 2 + 1/2 + 2/3.
    EXPECT_NEAR(volume, 19.0 / 6, 19.0 / 6 * 0.005);
    // Where the x = 0 side meets the top, the quadratic edge: z = 1 + y^2.
    size_t onEdge = 0;
    for (const AcisPoint& p : mesh.points)
        if (std::abs(p[0]) < 1e-12 && std::abs(p[2] - (1 + p[1] * p[1])) < 1e-9) ++onEdge;
    EXPECT_GT(onEdge, 5u);
}

TEST(SplineSolids, TheTopAloneIsAnOpenSheetMovedByItsTransform) {
    if (!bodyMeshingAvailable()) GTEST_SKIP() << "built without Open CASCADE";
    std::vector<Meshed> meshes = meshesOf("tests/acis/drawings/spline_top_r2010.dxf");
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[1].type, "SURFACE");
    const BodyMesh& mesh = meshes[1].mesh;
    EXPECT_EQ(meshes[1].unreadFaces, 0u);
    EXPECT_FALSE(mesh.closed);
    EXPECT_GT(mesh.triangles.size(), 20u);
    for (const AcisPoint& p : mesh.points) {
        ASSERT_GE(p[0], -1e-9);
        ASSERT_LE(p[0], 2 + 1e-9);
        ASSERT_GE(p[1], -1e-9);
        ASSERT_LE(p[1], 1 + 1e-9);
        ASSERT_NEAR(p[2], 5 + splineTop(p[0], p[1]), 1e-7);
    }
}

} // namespace
} // namespace vellomar::testing
