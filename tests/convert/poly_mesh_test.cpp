/*
 * Builds small DXF drawings in memory as lists of lines, runs the polygon mesh converter on them
 * and compares the POV-Ray text it writes. The helpers put together a POLYLINE header, its
 * vertices and an ending; MeshReading joins the lines, converts them through a real output file
 * and returns the new text with the type of the record that follows. A conversion starts with a
 * new reader, so one MeshReading can convert twice.
 */
#include "convert/converter_checks.h"
#include "convert/poly_mesh.h"
#include "dxf/record_reader.h"
#include "foundation/conversion_options.h"
#include "foundation/output_file.h"
#include "foundation/output_set.h"
#include "output/layer_surface.h"
#include "output/mesh2_text.h"
#include "output/mesh_text.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vellomar::testing {
namespace {

// The lines of a vertex record: x = i, y = 10 i, z = i^2, written out as "i,i^2,10i".
std::vector<std::string> vertexLines(int i) {
    // A vertex can be recognised in the expected text: <3,9,30> is the third, with y and z changed
    // over. The square in z keeps three different vertices from lying on one line, so a mesh of
    // them is not dropped for want of area.
    return {"  0", "VERTEX", "  8", "0", " 10", std::to_string(i), " 20", std::to_string(10 * i),
            " 30", std::to_string(i * i), " 70", "64"};
}

// M, N and the flags are text, and the number of vertices is given apart from them, so a test can
// write a header that does not fit its vertices or holds no number. With 0 vertices the bare
// header remains, for records appended by hand.
std::vector<std::string> meshLines(const char* flags, const char* m, const char* n, int vertices,
                                   const char* layer = "WALL") {
    std::vector<std::string> lines{"  0", "POLYLINE", "  8", layer, " 66", "1", " 70", flags, " 71", m, " 72", n};
    for (int i = 1; i <= vertices; ++i)
        for (std::string& line : vertexLines(i)) lines.push_back(std::move(line));
    return lines;
}

void append(std::vector<std::string>& lines, std::initializer_list<const char*> more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The 3DFACE is a marker: if a conversion stops before the SEQEND or reads too far, the next
// record has another type. The lines are taken by value, so the caller's list stays without the
// ending.
std::vector<std::string> withEnd(std::vector<std::string> lines) {
    append(lines, {"  0", "SEQEND", "  8", "0", "  0", "3DFACE", "  8", "NEXT", "  0", "EOF"});
    return lines;
}

// Reads the POLYLINE header from a drawing of these lines and converts the mesh behind it into a
// file, as "mesh" (the basic output) or as "mesh2".
struct MeshReading {
    std::string text;
    ConversionOptions options;
    TempDir dir;

    explicit MeshReading(const std::vector<std::string>& lines, bool textures = true) {
        for (const std::string& line : lines) text += line + "\r\n";
        options.layerTextures = textures;
    }

    // The mesh text (as the include file holds it, after what stood there before) and the type of
    // the record read after it.
    std::pair<std::string, std::string> convert(bool mesh2 = false, std::string_view before = "") {
        RecordReader reader("mesh.dxf", text);
        const std::string path = dir.file(mesh2 ? "mesh2.inc" : "mesh.inc");
        OutputSet outputs;
        OutputFile out(outputs, path);
        out.write(before);
        const Record& header = reader.next();
        // The surface line comes from the header's layer and has to be ready before the grid is
        // built, although it appears last in the mesh.
        const std::string surface = layerSurfaceLine(header.value(8), 1, options);
        bool converted;
        // Closing cells are expected from the mesh2 branch, which passes true as the last
        // argument. The basic branch leaves that argument at its default and gets none.
        if (mesh2) {
            Mesh2GridText grid(out, surface);
            converted = convertPolyMesh(header, reader, grid, true);
        } else {
            MeshGridText grid(out, surface);
            converted = convertPolyMesh(header, reader, grid);
        }
        std::string next(reader.next().type());
        // The file is closed and committed before it is read back, so the comparison sees finished
        // output.
        out.close();
        outputs.commit();
        std::string written = readFile(path);
        // Earlier text must survive even when the mesh is taken back: with the 17 bytes of
        // "earlier objects" and its line break in front, a mesh without area must leave just those
        // bytes and return false.
        EXPECT_EQ(written.substr(0, before.size()), before);
        EXPECT_EQ(converted, written.size() > before.size());
        return {written.substr(before.size()), next};
    }
};

// Each cell gives the triangles a, b, c and d, b, c: a is its first corner, b the next in the row,
// c the one below a and d the one below b. N is the length of a row, so for 2 x 3 the first cell
// is 1, 2, 4 and 5, 2, 4, but for 3 x 2 it is 1, 2, 3 and 4, 2, 3.
TEST(ConvertPolyMesh, TwoTrianglesPerCellInRowOrder) {
    // The layer decides the last line: WALL gives a texture, GLASS a material and layer 0 nothing.
    // Flags 49 are 16 + 1 + 32, yet the basic output adds no closing cells. Where all vertices are
    // on one line, the last z of 3.0000001 rounds to 3 in single precision, whose values near 3
    // lie about 2.4e-7 apart.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool textures;
        const char* text;
    } cases[] = {
        {"2 x 2", withEnd(meshLines("16", "2", "2", 4)), true,
         "mesh {\n"
         "     triangle {\n"
         "          <1,1,10>,<2,4,20>,<3,9,30>\n"
         "     }\n"
         "     triangle {\n"
         "          <4,16,40>,<2,4,20>,<3,9,30>\n"
         "     }\n"
         "     texture { WALL }\n"
         "}"},
        {"3 x 2", withEnd(meshLines("16", "3", "2", 6, "GLASS")), true,
         "mesh {\n"
         "     triangle {\n"
         "          <1,1,10>,<2,4,20>,<3,9,30>\n"
         "     }\n"
         "     triangle {\n"
         "          <4,16,40>,<2,4,20>,<3,9,30>\n"
         "     }\n"
         "     triangle {\n"
         "          <3,9,30>,<4,16,40>,<5,25,50>\n"
         "     }\n"
         "     triangle {\n"
         "          <6,36,60>,<4,16,40>,<5,25,50>\n"
         "     }\n"
         "     material { GLASS }\n"
         "}"},
        {"2 x 3 on layer 0", withEnd(meshLines("16", "2", "3", 6, "0")), true,
         "mesh {\n"
         "     triangle {\n"
         "          <1,1,10>,<2,4,20>,<4,16,40>\n"
         "     }\n"
         "     triangle {\n"
         "          <5,25,50>,<2,4,20>,<4,16,40>\n"
         "     }\n"
         "     triangle {\n"
         "          <2,4,20>,<3,9,30>,<5,25,50>\n"
         "     }\n"
         "     triangle {\n"
         "          <6,36,60>,<3,9,30>,<5,25,50>\n"
         "     }\n"
         "}"},
        {"closed in both directions, extra vertices, textures off", withEnd(meshLines("49", "2", "2", 6)), false,
         "mesh {\n"
         "     triangle {\n"
         "          <1,1,10>,<2,4,20>,<3,9,30>\n"
         "     }\n"
         "     triangle {\n"
         "          <4,16,40>,<2,4,20>,<3,9,30>\n"
         "     }\n"
         "}"},
        // POV-Ray refuses a mesh without triangles, or whose triangles have no area.
        {"a single row", withEnd(meshLines("16", "1", "3", 3)), true, ""},
        {"all vertices on one line",
         withEnd({"  0", "POLYLINE", "  8", "0", " 70", "16", " 71", "2", " 72", "2", "  0", "VERTEX", " 10", "0", " 20",
                  "0", " 30", "0", "  0", "VERTEX", " 10", "1", " 20", "1", " 30", "1", "  0", "VERTEX", " 10", "2",
                  " 20", "2", " 30", "2", "  0", "VERTEX", " 10", "3", " 20", "3", " 30", "3.0000001"}),
         true, ""},
        {"a single column", withEnd(meshLines("16", "4", "1", 4)), true, ""},
        {"no vertices", withEnd(meshLines("16", "0", "0", 0)), true, ""},
    };
    for (Case& c : cases) {
        MeshReading reading(c.lines, c.textures);
        auto [text, next] = reading.convert(false, "earlier objects\r\n");
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(next, "3DFACE") << c.name; // the SEQEND is consumed, nothing after it
    }
}

// The full output joins the last row (flag 1, closed in M) or column (flag 32, closed in N) to the
// first; face indices from 0.
TEST(ConvertPolyMesh, ClosedMeshesGetTheirClosingCells) {
    // Flags 48 (16 + 32) add a cell from the last column to the first: 2 and 0 with 5 and 3 below
    // them, hence <2,0,5>,<3,0,5>. Flags 17 (16 + 1) join row 4, 5 to row 0, 1, hence
    // <4,5,0>,<1,5,0>. Either way the four triangles become six.
    struct Case {
        const char* flags;
        const char* m;
        const char* n;
        const char* faces;
    } cases[] = {
        {"16", "2", "3", "          4,\n          <0,1,3>,<4,1,3>,<1,2,4>,<5,2,4>\n"},
        {"48", "2", "3", "          6,\n          <0,1,3>,<4,1,3>,<1,2,4>,<5,2,4>,\n          <2,0,5>,<3,0,5>\n"},
        {"17", "3", "2", "          6,\n          <0,1,2>,<3,1,2>,<2,3,4>,<5,3,4>,\n          <4,5,0>,<1,5,0>\n"},
    };
    for (const Case& c : cases) {
        MeshReading reading(withEnd(meshLines(c.flags, c.m, c.n, 6)));
        std::string text = reading.convert(true).first;
        size_t faces = text.find("face_indices {\n");
        // This must stop the test before the offset is used, as npos + 15 wraps round to a place
        // near the start. 15 is the length of the searched text. The expected faces end in a line
        // break where a further triangle would need a comma, so extra faces are noticed.
        ASSERT_NE(faces, std::string::npos) << text;
        EXPECT_EQ(text.substr(faces + 15, std::string_view(c.faces).size()), c.faces) << c.flags;
    }
}

// Indices count from 0 in reading order. Of its 11 vertices the 3 x 3 mesh lists the first 9, and
// its four cells give 8 triangles; the two spare vertices are read but not written.
TEST(ConvertPolyMesh, Mesh2HoldsEachVertexOnceAndTheCellsAsIndices) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* text;
    } cases[] = {
        {"2 x 2", withEnd(meshLines("16", "2", "2", 4)),
         "mesh2 {\n"
         "     vertex_vectors {\n"
         "          4,\n"
         "          <1,1,10>,<2,4,20>,<3,9,30>,<4,16,40>\n"
         "     }\n"
         "     face_indices {\n"
         "          2,\n"
         "          <0,1,2>,<3,1,2>\n"
         "     }\n"
         "     texture { WALL }\n"
         "}"},
        {"3 x 3, two vertices too many, on layer 0", withEnd(meshLines("16", "3", "3", 11, "0")),
         "mesh2 {\n"
         "     vertex_vectors {\n"
         "          9,\n"
         "          <1,1,10>,<2,4,20>,<3,9,30>,<4,16,40>,\n"
         "          <5,25,50>,<6,36,60>,<7,49,70>,<8,64,80>,\n"
         "          <9,81,90>\n"
         "     }\n"
         "     face_indices {\n"
         "          8,\n"
         "          <0,1,3>,<4,1,3>,<1,2,4>,<5,2,4>,\n"
         "          <3,4,6>,<7,4,6>,<4,5,7>,<8,5,7>\n"
         "     }\n"
         "}"},
        // Taken back: POV-Ray refuses a mesh2 without triangles too.
        {"a single row", withEnd(meshLines("16", "1", "3", 3)), ""},
        {"all vertices equal", withEnd({"  0", "POLYLINE", "  8", "0", " 70", "16", " 71", "2", " 72", "2",
                                        "  0", "VERTEX", " 10", "1", " 20", "1", " 30", "1", "  0", "VERTEX", " 10",
                                        "1", " 20", "1", " 30", "1", "  0", "VERTEX", " 10", "1", " 20", "1", " 30",
                                        "1", "  0", "VERTEX", " 10", "1", " 20", "1", " 30", "1"}),
         ""},
    };
    for (Case& c : cases) {
        MeshReading reading(c.lines);
        auto [text, next] = reading.convert(true, "earlier objects\r\n");
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(next, "3DFACE") << c.name;
    }
}

// Only the last rows are held, so the area is looked for as the vertices arrive: a mesh whose
// only triangles with an area come in its last cell still converts, and one flat up to its end is
// taken back even after its text has outgrown the file's buffer.
TEST(ConvertPolyMesh, TheAreaIsFoundWhereverItIs) {
    // With y and z at 0 only x = c + 2r varies. In the 3 x 3 grid the last cell has x values 6, 7,
    // 8 and 9; raising the 9 gives an area to the triangle 9, 7, 8 alone, the last one of the
    // mesh.
    auto grid = [](int size, bool lastRaised) {
        std::vector<std::string> lines{"  0", "POLYLINE", "  8", "0", " 70", "16", " 71", std::to_string(size),
                                       " 72", std::to_string(size)};
        for (int r = 1; r <= size; ++r)
            for (int c = 1; c <= size; ++c) {
                bool raised = lastRaised && r == size && c == size;
                lines.insert(lines.end(), {"  0", "VERTEX", " 10", std::to_string(c + 2 * r), " 20", "0", " 30",
                                           raised ? "1" : "0"}); // on one line but the last
            }
        return withEnd(lines);
    };
    for (bool mesh2 : {false, true}) {
        MeshReading raised(grid(3, true));
        EXPECT_NE(raised.convert(mesh2).first, "") << mesh2;
        MeshReading flat(grid(200, false)); // more than the 256 kB an output file buffers
        EXPECT_EQ(flat.convert(mesh2, "before").first, "") << mesh2;
    }
}

// Seven significant digits are written, so 1.23456789 becomes 1.234568. 16777217 is 2^24 + 1,
// which single precision rounds to 16777216, printed as 1.677722e+07. Blanks around a number are
// accepted, as in " 2 ", and the POINT supplies the third vertex, <0,0,0>.
TEST(ConvertPolyMesh, VerticesPassThroughSinglePrecision) {
    std::vector<std::string> lines = meshLines("16", "2", "2", 0);
    append(lines, {"  0", "VERTEX", " 10", "1.23456789", " 20", "-0.5", " 30", "1e-7"});
    append(lines, {"  0", "VERTEX", " 10", "100.0", " 20", " 2 ", " 30", "16777217"});
    // Every record before the SEQEND is a vertex, whatever its type.
    append(lines, {"  0", "POINT", " 10", "0", " 20", "0", " 30", "0"});
    append(lines, {"  0", "VERTEX", " 10", "3", " 20", "4", " 30", "5"});
    MeshReading reading(withEnd(lines));
    EXPECT_EQ(reading.convert().first, "mesh {\n"
                                       "     triangle {\n"
                                       "          <1.234568,1e-07,-0.5>,<100,1.677722e+07,2>,<0,0,0>\n"
                                       "     }\n"
                                       "     triangle {\n"
                                       "          <3,5,4>,<100,1.677722e+07,2>,<0,0,0>\n"
                                       "     }\n"
                                       "     texture { WALL }\n"
                                       "}");
}

TEST(ConvertPolyMesh, LargeMeshesAreNotCappedAtSixteenBits) {
    // 200 x 200 vertices, row r and column c at x = c, y = r: more than 32767, numbers up to 40000.
    std::vector<std::string> lines{"  0", "POLYLINE", "  8", "0", " 70", "16", " 71", "200", " 72", "200"};
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 200; ++c)
            lines.insert(lines.end(), {"  0", "VERTEX", " 10", std::to_string(c), " 20", std::to_string(r), " 30", "0"});
    MeshReading reading(withEnd(lines));
    auto [text, next] = reading.convert();
    EXPECT_EQ(next, "3DFACE");
    EXPECT_NE(reading.convert(true).first.find("vertex_vectors {\n          40000,\n"), std::string::npos);
    size_t triangles = 0;
    // Two triangles for each of the 199 x 199 cells make 79202.
    for (size_t at = text.find("triangle {"); at != text.npos; at = text.find("triangle {", at + 1)) ++triangles;
    EXPECT_EQ(triangles, 2u * 199 * 199);
    const std::string first = "mesh {\n     triangle {\n          <1,0,1>,<2,0,1>,<1,0,2>\n     }\n";
    // The last triangle starts at the corner (200, 200), then takes the vertex of the row before
    // and the one of the column before. Layer 0 adds no texture, so the brace follows directly.
    const std::string last = "     triangle {\n          <200,0,200>,<200,0,199>,<199,0,200>\n     }\n}";
    EXPECT_EQ(text.substr(0, first.size()), first);
    // Both sizes are unsigned: without this check a shorter text would make the subtraction below
    // wrap round.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(ConvertPolyMesh, BadMeshesEndTheRun) {
    // Spare vertices are allowed, but missing ones are an error: 3 x 3 needs 9, and with 7 present
    // vertex 8 is named as the first one absent. M and N must each fit in 16 bits, so 40000
    // overflows although 200 x 200, with the same product, converts.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        ErrorKind kind;
        const char* detail; // empty: not checked
    } cases[] = {
        {"fewer vertices than M x N", withEnd(meshLines("16", "3", "3", 7)), ErrorKind::SubscriptOutOfRange,
         "vertex 8 of the 3 x 3 mesh is missing (it has 7)"},
        {"no SEQEND", meshLines("16", "2", "2", 4), ErrorKind::InputPastEnd, ""},
        {"M missing", withEnd({"  0", "POLYLINE", "  8", "0", " 70", "16", " 72", "2"}), ErrorKind::TypeMismatch,
         "group 71 is missing or empty"},
        {"N not a number", withEnd(meshLines("16", "2", "two", 4)), ErrorKind::TypeMismatch,
         "\"two\" is not a number"},
        {"N beyond 16 bits", withEnd(meshLines("16", "2", "40000", 4)), ErrorKind::Overflow, ""},
        {"a vertex with an empty z", withEnd({"  0", "POLYLINE", "  8", "0", " 70", "16", " 71", "2", " 72", "2",
                                              "  0", "VERTEX", " 10", "1", " 20", "2", " 30", ""}),
         ErrorKind::TypeMismatch, "group 30 is empty"},
    };
    for (Case& c : cases) {
        MeshReading reading(c.lines);
        expectFailure([&] { reading.convert(); }, {c.kind, c.detail}, c.name);
    }
}

} // namespace
} // namespace vellomar::testing
