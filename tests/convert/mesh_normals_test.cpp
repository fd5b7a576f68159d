#include "convert/mesh_builder.h"
#include "convert/mesh_model.h"
#include "convert/mesh_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Smooth shading's normals: averaged across edges whose faces meet at less than the crease angle,
// sharp beyond it, none where they would change nothing.
namespace vellomar::testing {
namespace {

using Point = MeshModel::Point;

// A sphere of radius 1 about the origin, of quadrilaterals between `rings` parallels and
// `segments` meridians (the poles' rows are triangles), its faces turned alternately if asked:
// DXF faces have no outside.
MeshModel sphere(int rings, int segments, bool mixedWindings = false) {
    MeshModel mesh;
    MeshBuilder builder(mesh);
    auto at = [&](int ring, int segment) {
        const double theta = std::numbers::pi * ring / rings, phi = 2 * std::numbers::pi * segment / segments;
        auto written = [](double v) { return std::round(v * 1e12) / 1e12; }; // as a drawing holds it
        return builder.vertex({written(std::sin(theta) * std::cos(phi)), written(std::sin(theta) * std::sin(phi)),
                               written(std::cos(theta))});
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s); // each face its own corners
            if (mixedWindings && (r + s) % 2) builder.quad(d, c, b, a);
            else builder.quad(a, b, c, d);
        }
    builder.finish();
    return mesh;
}

MeshModel cube() {
    MeshModel mesh;
    MeshBuilder builder(mesh);
    uint32_t v[8];
    for (int i = 0; i < 8; ++i) v[i] = builder.vertex({double(i & 1), double(i >> 1 & 1), double(i >> 2 & 1)});
    for (auto [a, b, c, d] : {std::array{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}})
        builder.quad(v[a], v[b], v[c], v[d]);
    builder.finish();
    return mesh;
}

Point cornerNormal(const MeshModel& mesh, size_t triangle, int corner) {
    const MeshModel::Triangle& n = mesh.normalTriangles()[triangle];
    return mesh.normals()[corner == 0 ? n.a : corner == 1 ? n.b : n.c];
}

TEST(SmoothNormals, ACurvedSurfaceGetsTheNormalsOfTheSurfaceAtItsPoints) {
    for (bool mixed : {false, true}) {
        MeshModel mesh = sphere(12, 24, mixed); // faces meet at 15 degrees
        addSmoothNormals(mesh, 30);
        ASSERT_TRUE(mesh.hasNormals()) << mixed;
        for (size_t t = 0; t < mesh.triangles().size(); ++t) {
            const MeshModel::Triangle& tri = mesh.triangles()[t];
            int corner = 0;
            for (uint32_t v : {tri.a, tri.b, tri.c}) {
                const Point& p = mesh.point(v);
                const Point n = cornerNormal(mesh, t, corner++);
                const double along = n[0] * p[0] + n[1] * p[1] + n[2] * p[2];
                EXPECT_GT(std::fabs(along), 0.995) << "triangle " << t << ", windings mixed: " << mixed;
            }
        }
    }
}

TEST(SmoothNormals, SharpEdgesStaySharpAndFlatMeshesGetNone) {
    MeshModel box = cube();
    addSmoothNormals(box, 30);
    EXPECT_FALSE(box.hasNormals()) << "every corner of a box has its own face's normal";
    MeshModel coarse = sphere(3, 4); // faces meet at 60 degrees and more
    addSmoothNormals(coarse, 30);
    EXPECT_FALSE(coarse.hasNormals());
    addSmoothNormals(coarse, 100);
    EXPECT_TRUE(coarse.hasNormals()) << "a crease angle beyond the faces' angles smooths them";
    MeshModel faceted = sphere(12, 24);
    addSmoothNormals(faceted, 0);
    EXPECT_FALSE(faceted.hasNormals()) << "0 is flat shading";
}

TEST(SmoothNormals, NormalsAMeshBringsAreKept) {
    MeshModel mesh = sphere(12, 24);
    const uint32_t up = mesh.addNormal({0, 0, 1});
    for (size_t t = 0; t < mesh.triangles().size(); ++t) mesh.addNormalTriangle(up, up, up);
    addSmoothNormals(mesh, 30);
    EXPECT_EQ(mesh.normals().size(), 1u);
}

} // namespace
} // namespace vellomar::testing
