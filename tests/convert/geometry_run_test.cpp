// Faces, meshes and block references as the conversion run meets them in a drawing.
#include "run/conversion_run.h"
#include "support/basic_output.h"
#include "run/conversion_state.h"
#include "foundation/errors.h"
#include "foundation/conversion_options.h"
#include "support/expect_failure.h"
#include "support/recording_host.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellomar::testing {
namespace {

using Lines = std::vector<std::string>;

// A small but complete drawing: the LAYER table, a BLOCKS section with these blocks (none by
// default) and these entities.
Lines drawing(const Lines& entities, const Lines& blocks = {}) {
    Lines lines{"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
                "  0", "LAYER", "  2", "WALL", " 70", "0", " 62", "7", "  6", "CONTINUOUS",
                "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS"};
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"});
    lines.insert(lines.end(), entities.begin(), entities.end());
    // truncated() cuts exactly these four lines by count, so the two must be changed together.
    lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
    return lines;
}

// The drawing cut off after its last entity, without "ENDSEC" and "EOF".
Lines truncated(Lines lines) {
    // Needs the output of drawing(): with fewer than four lines the unsigned subtraction would
    // wrap around to a huge size.
    lines.resize(lines.size() - 4);
    return lines;
}

// The DXF line (from 1) of the nth occurrence (from 0) of this line.
long lineOf(const Lines& lines, const std::string& line, int nth = 0) {
    // The && lets nth count down only at a matching line. With nth = 1 the first match sees 1 and
    // leaves 0, and the second match returns.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line && nth-- == 0) return static_cast<long>(i + 1);
    // DXF lines count from 1, so 0 stands for a line that does not occur.
    return 0;
}

// A unit square in the ground plane with corners (0,0), (1,0), (1,1) and (0,1), 28 lines long.
const Lines kFace{"  0", "3DFACE", "  8", "WALL", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31",
                  "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0"};

// The mesh is declared as 2 x 2 whatever the number of vertices, so a caller can ask for too few.
// No SEQEND is added: the caller appends kSeqEnd, or leaves it out to test an unfinished mesh.
Lines meshEntity(const char* flags, int vertices) {
    Lines lines{"  0", "POLYLINE", "  8", "0", " 66", "1", " 70", flags, " 71", "2", " 72", "2"};
    // The remainder gives x and the quotient y, so four vertices run (0,0), (1,0), (0,1), (1,1),
    // with x changing fastest.
    for (int i = 0; i < vertices; ++i)
        lines.insert(lines.end(), {"  0", "VERTEX", "  8", "0", " 10", std::to_string(i % 2), " 20",
                                   std::to_string(i / 2), " 30", "0", " 70", "64"});
    return lines;
}

const Lines kSeqEnd{"  0", "SEQEND", "  8", "0"};

Lines join(std::initializer_list<Lines> parts) {
    Lines lines;
    for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// Holds what one conversion needs and what it leaves behind. After convert() the tests read the
// counts from state, so each case makes a new DrawingRun rather than share one.
struct DrawingRun {
    TempDir dir;
    RecordingHost host;
    ConversionState state;
    ConversionOptions options = basicOutputOptions();

    std::string convert(const Lines& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        writeFile(dir.file("drawing.dxf"), text);
        // The output path must be set before the run starts. It names the scene file, while the
        // converted entities are read back from the include file beside it.
        host.outputPath = dir.file("scene.pov");
        host.keepStatuses = false;
        runConversion(dir.file("drawing.dxf"), options, state, host);
        return readFile(dir.file("scene.inc"));
    }
};

TEST(GeometryRun, EveryConverterWritesIntoTheIncludeFile) {
    // The point (5, 6, 7) is written as <5, 7, 6>, since y and z change places, and the 90 degrees
    // about DXF's z become -90 about y.
    Lines insert{"  0", "INSERT", "  8", "WALL", "  2", "CHAIR", " 10", "5", " 20", "6", " 30", "7", " 50", "90"};
    // A block reference is converted when the drawing defines its block.
    Lines chair{"  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0", "  0", "ENDBLK", "  8", "0"};
    // Both outputs write a block reference alike, so the two cases share this text.
    const std::string reference = "     object {\n"
                                  "          CHAIR\n"
                                  "          rotate y*-90\n"
                                  "          translate <5, 7, 6>\n"
                                  "          texture { WALL }\n"
                                  "     }\n"
                                  "\r\n";
    // Each text is searched as one unbroken piece, so it also fixes the order. The basic output
    // follows the drawing: face, mesh, reference. In the full output the face comes last, and its
    // index triples <1,0,2> and <0,2,3> are the corners 2, 1, 3 and 1, 3, 4 counted from 0.
    struct Case {
        bool basic;
        std::string text;
    } cases[] = {
        {true, "mesh {\n"
               "     triangle {\n"
               "          <1, 0, 0>\n"
               "          <0, 0, 0>\n"
               "          <1, 0, 1>\n"
               "     }\n"
               "     triangle {\n"
               "          <0, 0, 0>\n"
               "          <1, 0, 1>\n"
               "          <0, 0, 1>\n"
               "     }\n"
               "     texture { WALL }\n"
               "}\r\n"
               "mesh {\n"
               "     triangle {\n"
               "          <0,0,0>,<1,0,0>,<0,0,1>\n"
               "     }\n"
               "     triangle {\n"
               "          <1,0,1>,<1,0,0>,<0,0,1>\n"
               "     }\n"
               "}\r\n" +
                   reference},
        // The faces are gathered, and written once the entities have all been read.
        {false, "mesh2 {\n"
                "     vertex_vectors {\n"
                "          4,\n"
                "          <0,0,0>,<1,0,0>,<0,0,1>,<1,0,1>\n"
                "     }\n"
                "     face_indices {\n"
                "          2,\n"
                "          <0,1,2>,<3,1,2>\n"
                "     }\n"
                "     texture { V_0 }\n"
                "}\r\n" +
                    reference +
                    "mesh2 {\n"
                    "     vertex_vectors {\n"
                    "          4,\n"
                    "          <0,0,0>,<1,0,0>,<1,0,1>,<0,0,1>\n"
                    "     }\n"
                    "     face_indices {\n"
                    "          2,\n"
                    "          <1,0,2>,<0,2,3>\n"
                    "     }\n"
                    "     texture { WALL }\n"
                    "}\r\n"
                    "     }\n}\n"},
    };
    for (const Case& c : cases) {
        DrawingRun run;
        run.options.basicOutput = c.basic;
        std::string include = run.convert(drawing(join({kFace, meshEntity("16", 4), kSeqEnd, insert}), chair));
        EXPECT_NE(include.find(c.text), std::string::npos) << include;
        // Face, mesh and block reference are one object each; the polyline mesh does not add to
        // the face count below.
        EXPECT_EQ(run.state.objectCount, 3);
        EXPECT_EQ(run.state.faceCount, 1);
    }
}

// The status counts one object per 3DFACE in both outputs, a degenerate face too (the basic output
// writes an empty line for it, the full output nothing), whatever the faces are gathered into.
TEST(GeometryRun, EveryFaceCountsAsOneObject) {
    // The four corners are the same point, so this face has no area.
    Lines point{"  0", "3DFACE", "  8", "WALL", " 10", "1", " 20", "1", " 30", "1", " 11", "1", " 21", "1", " 31", "1",
                " 12", "1", " 22", "1", " 32", "1", " 13", "1", " 23", "1", " 33", "1"};
    for (bool basic : {true, false}) {
        DrawingRun run;
        run.options.basicOutput = basic;
        std::string include = run.convert(drawing(join({kFace, point, kFace, kFace})));
        EXPECT_EQ(run.state.objectCount, 4) << basic;
        EXPECT_EQ(run.state.faceCount, 3) << basic;
        // The brackets come to 18 either way. The basic output writes six vertices for each of the
        // three real faces; the full output writes four vertices and two index triples for each.
        // The degenerate face adds none.
        EXPECT_EQ(std::count(include.begin(), include.end(), '<'), basic ? 3 * 6 : 3 * 4 + 3 * 2) << include;
    }
}

// Only a polyline flagged as a mesh is converted. The others are skipped together with their
// vertices and SEQEND, and the face after them must still be found.
TEST(GeometryRun, PolylinesThatAreNoMeshArePassedOver) {
    DrawingRun run;
    // Without group 70 (common in R12 drawings) the flags are DXF's default 0.
    Lines noFlags{"  0", "POLYLINE", "  8", "0", " 66", "1"};
    Lines vertex{"  0", "VERTEX", "  8", "0", " 10", "1", " 20", "2", " 30", "3"};
    Lines plain = meshEntity("8", 3); // a 3D polyline
    std::string include = run.convert(drawing(join({noFlags, vertex, vertex, kSeqEnd, plain, kSeqEnd, kFace})));
    EXPECT_EQ(std::count(include.begin(), include.end(), '<'), 6) << include; // the face's six vertex lines
    // The skipped polylines do not count as objects, so the face is the only one.
    EXPECT_EQ(run.state.objectCount, 1);
}

// A missing coordinate group is DXF's default 0, in faces and mesh vertices alike.
TEST(GeometryRun, FacesAndVerticesWithoutZConvert) {
    DrawingRun run;
    // The fourth corner is left out altogether as well, so it reads as the origin and equals
    // corner 1.
    Lines face{"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 11", "1", " 21", "0", " 12", "1", " 22", "1"};
    Lines mesh{"  0", "POLYLINE", "  8", "0", " 66", "1", " 70", "16", " 71", "2", " 72", "2"};
    // Here y changes fastest, unlike in meshEntity: (0,0), (0,1), (1,0), (1,1).
    Lines vertices;
    for (const char* x : {"0", "1"})
        for (const char* y : {"0", "1"}) vertices = join({vertices, {"  0", "VERTEX", "  8", "0", " 10", x, " 20", y}});
    std::string include = run.convert(drawing(join({face, mesh, vertices, kSeqEnd})));
    // These two lines end the second triangle: corner 3, then the absent corner 4 at the origin.
    EXPECT_NE(include.find("          <1, 0, 1>\n          <0, 0, 0>\n"), std::string::npos) << include;
    // The first mesh triangle takes vertices 1 to 3. Mesh vertices have no blanks after the
    // commas, so this text cannot match the face.
    EXPECT_NE(include.find("          <0,0,0>,<0,0,1>,<1,0,0>\n"), std::string::npos) << include;
    EXPECT_EQ(run.state.objectCount, 2);
}

TEST(GeometryRun, BadEntitiesEndTheRunWithKindEntityAndLine) {
    struct Case {
        const char* name;
        Lines lines;
        std::string entity;
        std::string at; // the line the error is located at, and which occurrence of it
        int nth;
        std::string message;
    } cases[] = {
        {"a corner that is not a number",
         drawing(join({kFace, {"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21",
                               "0", " 31", "0", " 12", "1", " 22", "1", " 32", "x", " 13", "0", " 23", "1", " 33", "0"}})),
         "3DFACE", "3DFACE", 1, "Type mismatch: \"x\" is not a number"},
        {"an empty corner group",
         drawing({"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
                  " 12", "1", " 22", "1", " 32", "0", " 13", ""}),
         "3DFACE", "3DFACE", 0, "Type mismatch: group 13 is empty"},
        {"fewer vertices than the mesh needs", drawing(join({meshEntity("16", 3), kSeqEnd})), "POLYLINE", "POLYLINE", 0,
         "Subscript out of range: vertex 4 of the 2 x 2 mesh is missing (it has 3) (POLYLINE at DXF line 36)"},
        {"a vertex that is not a number",
         drawing(join({meshEntity("16", 1), {"  0", "VERTEX", " 10", "1", " 20", "?", " 30", "0"}, kSeqEnd})),
         "VERTEX", "VERTEX", 1, "Type mismatch: \"?\" is not a number (VERTEX at DXF line "},
        {"a vertex whose x is out of range",
         drawing(join({meshEntity("16", 1), {"  0", "VERTEX", " 10", "1e39", " 20", "0", " 30", "0"}, kSeqEnd})),
         "VERTEX", "VERTEX", 1, "Overflow: \"1e39\" is out of range (VERTEX at DXF line "},
        {"polyline flags that are not a number", drawing({"  0", "POLYLINE", "  8", "0", " 70", "mesh", "  0",
                                                          "SEQEND"}),
         "POLYLINE", "POLYLINE", 0, "Type mismatch: \"mesh\" is not a number"},
        {"a mesh without SEQEND", drawing(meshEntity("16", 4)), "POLYLINE", "POLYLINE", 0,
         "Bad input: the mesh has no SEQEND before the end of its section (POLYLINE at DXF line 36)"},
        {"a drawing that ends inside a mesh", truncated(drawing(meshEntity("16", 4))), "POLYLINE", "POLYLINE", 0,
         "Input past end of file: the drawing ends before its last section is complete (after line "},
    };
    for (Case& c : cases) {
        DrawingRun run;
        // The line is looked up in the same lines that are converted, so the cases need only say
        // which occurrence they mean.
        long line = lineOf(c.lines, c.at, c.nth);
        // The kind is taken from the start of the message, such as "Type mismatch", so a case does
        // not state it twice.
        expectFailure([&] { run.convert(c.lines); }, {kindNamed(c.message), "", c.entity, line, c.message}, c.name);
    }
}

} // namespace
} // namespace vellomar::testing
