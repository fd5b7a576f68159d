/*
 * Checks how a MeshModel is written as a POV-Ray mesh2 block, and the two ways of turning an index
 * into decimal digits. The block tests build a small model and compare the whole text, including
 * where lines break and commas stand. The index tests compare IndexText, which counts up in place,
 * and putMesh2Index, which writes into a caller's buffer, with std::to_string.
 */
#include "convert/mesh_model.h"
#include "output/mesh2_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vellomar {
namespace {

// A mesh whose vertex i lies at (i, 10 i, 100 i).
MeshModel meshOf(size_t vertices, std::initializer_list<MeshModel::Triangle> triangles) {
    MeshModel mesh;
    for (size_t i = 0; i < vertices; ++i) {
        mesh.addPoint({double(i), 10.0 * i, 100.0 * i});
        // The coordinates go in as texts beside the numeric point, in the order x, y, z; the
        // writer puts them out as x, z, y, so vertex 1 reads <1,100,10>.
        for (size_t scale : {1, 10, 100}) mesh.addCoordinate(std::to_string(scale * i));
    }
    for (const MeshModel::Triangle& t : triangles) mesh.addTriangle(t.a, t.b, t.c);
    return mesh;
}

TEST(Mesh2Text, EachVertexOnceThenTheTrianglesFourToALine) {
    std::string text;
    // Five items show the break after the fourth: a full line ends in a comma when more follow,
    // and the last item has none. The triangle 10, 11, 12 names no vertex of this mesh; indices
    // are written as they are given.
    appendMesh2Text(text, meshOf(5, {{0, 1, 2}, {2, 3, 4}, {4, 3, 0}, {1, 0, 4}, {10, 11, 12}}), "     texture { WALL }\n");
    EXPECT_EQ(text, "mesh2 {\n"
                    "     vertex_vectors {\n"
                    "          5,\n"
                    "          <0,0,0>,<1,100,10>,<2,200,20>,<3,300,30>,\n"
                    "          <4,400,40>\n"
                    "     }\n"
                    "     face_indices {\n"
                    "          5,\n"
                    "          <0,1,2>,<2,3,4>,<4,3,0>,<1,0,4>,\n"
                    "          <10,11,12>\n"
                    "     }\n"
                    "     texture { WALL }\n"
                    "}");
}

// Normals follow the vertices (x, z, y, to four places) and their indices the faces.
TEST(Mesh2Text, NormalsAfterTheVerticesAndTheirIndicesAfterTheFaces) {
    MeshModel mesh = meshOf(3, {{0, 1, 2}, {2, 1, 0}});
    mesh.addNormal({0, 0, 1});
    // Rounded to four places, 1e-9 becomes a plain 0 and 0.6 gains no trailing zeros.
    mesh.addNormal({0.6, -0.8, 1e-9});
    mesh.addNormalTriangle(0, 0, 1);
    mesh.addNormalTriangle(1, 0, 0);
    std::string text;
    appendMesh2Text(text, mesh, "");
    EXPECT_EQ(text, "mesh2 {\n"
                    "     vertex_vectors {\n"
                    "          3,\n"
                    "          <0,0,0>,<1,100,10>,<2,200,20>\n"
                    "     }\n"
                    "     normal_vectors {\n"
                    "          2,\n"
                    "          <0,1,0>,<0.6,0,-0.8>\n"
                    "     }\n"
                    "     face_indices {\n"
                    "          2,\n"
                    "          <0,1,2>,<2,1,0>\n"
                    "     }\n"
                    "     normal_indices {\n"
                    "          2,\n"
                    "          <0,0,1>,<1,0,0>\n"
                    "     }\n"
                    "}");
}

TEST(Mesh2Text, IndicesCountUpInDecimal) {
    IndexText counted(0);
    for (uint64_t i = 0; i < 200000; ++i) {
        ASSERT_EQ(counted.view(), std::to_string(i));
        counted.increment();
    }
    // A start made only of nines makes the text one digit longer when counted up, as 999999999
    // becomes 1000000000.
    for (uint64_t start : {9ull, 99ull, 999999999ull, 1073676288ull, 9999999999999999ull}) {
        IndexText index(start);
        EXPECT_EQ(index.view(), std::to_string(start));
        if (start < 9999999999999999ull) {
            index.increment();
            EXPECT_EQ(index.view(), std::to_string(start + 1));
        }
    }
}

TEST(Mesh2Text, IndicesAreWrittenInDecimal) {
    auto written = [](uint32_t index) {
        char text[32];
        // putMesh2Index returns the end of what it wrote, so the string is built from the two
        // pointers and needs no terminating zero. 32 characters leave ample room for the ten
        // digits of the largest index.
        return std::string(text, putMesh2Index(text, index));
    };
    // ASSERT stops at the first wrong index, where EXPECT could report millions of them.
    for (uint32_t i = 0; i < 2000000; ++i) ASSERT_EQ(written(i), std::to_string(i));
    // This range crosses from seven digits to eight at 10000000.
    for (uint32_t i = 9999000; i < 10001000; ++i) ASSERT_EQ(written(i), std::to_string(i));
    for (uint32_t i : {99999999u, 100000000u, 123456789u, 4294967295u}) EXPECT_EQ(written(i), std::to_string(i));
}

} // namespace
} // namespace vellomar
