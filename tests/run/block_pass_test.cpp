/*
 * Drawings built as DXF text go through writeBlockFiles, and the tests compare the include files,
 * counters, warnings and reader position it leaves with exact expected values. blocksSection and
 * block put the text together, a Blocks object opens it, runs the pass and commits the files, and
 * header plus kClosing frame the text expected of a file. The commit comes after the pass has
 * returned, so a pass that throws never reaches it. Layers that compete with block names must be
 * noted before write; declared then tells which identifier a block received.
 */
#include "convert/converter_checks.h"
#include "convert/face.h"
#include "convert/insert.h"
#include "convert/mesh_model.h"
#include "foundation/errors.h"
#include "output/insert_text.h"
#include "output/layer_use.h"
#include "output/mesh_text.h"
#include "output/pass_fixture.h"
#include "run/block_pass.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar {
namespace {

using testing::dxfText;
using testing::PassFixture;
using testing::writeFile;

using testing::entityRecord;
using testing::expectFailure;

// A face as a block file holds it.
std::string faceText(std::initializer_list<std::string_view> lines) {
    MeshModel mesh;
    // A face that converts to nothing gives empty text, so a comparison using it would show a
    // missing mesh.
    if (!convert3DFace(entityRecord(lines), mesh)) return {};
    return meshText(mesh, MeshLayout::VertexPerLine, ConversionOptions{});
}

// Section head and end stand around the blocks, and an empty ENTITIES section follows, so that a
// reader left just after the blocks' ENDSEC has a SECTION to find next. The head takes 4 DXF
// lines, which the line numbers in expected messages count on.
std::string blocksSection(const std::string& blocks) {
    return dxfText({"  0", "SECTION", "  2", "BLOCKS"}) + blocks + dxfText({"  0", "ENDSEC"}) +
           dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"});
}

// A block definition as R12 writes it, its entities given as DXF lines.
std::string block(std::string_view name, std::initializer_list<std::string_view> entities = {}) {
    // The head of a block is 8 pairs of code and value, 16 lines, and its end is 2 pairs, 4 lines:
    // an empty block takes 20 lines. Adding a pair here shifts the DXF lines named in the warnings
    // and errors expected below.
    return dxfText({"  0", "BLOCK", "  8", "0", "  2", name, " 70", "0", " 10", "0.0", " 20", "0.0", " 30", "0.0",
                    "  3", name}) +
           dxfText(entities) + dxfText({"  0", "ENDBLK", "  8", "0"});
}

// A unit square at height 0 on layer WOOD. The list starts with the type itself, without the code
// line "  0" before it, as entityRecord is given its lines throughout.
const std::initializer_list<std::string_view> kFace1 = {"3DFACE", "  8", "WOOD", " 10", "0", " 20", "0", " 30", "0",
                                                        " 11",    "1",   " 21", "0", " 31", "0", " 12", "1",
                                                        " 22",    "1",   " 32", "0", " 13", "0", " 23", "1",
                                                        " 33",    "0"};
// A triangle at height 2 on layer 0: the third and fourth corners are both (1,1,2), the DXF way to
// write a face with three corners.
const std::initializer_list<std::string_view> kFace2 = {"3DFACE", "  8", "0",  " 10", "0", " 20", "0", " 30", "2",
                                                        " 11",    "1",   " 21", "0", " 31", "2", " 12", "1",
                                                        " 22",    "1",   " 32", "2", " 13", "1", " 23", "1",
                                                        " 33",    "2"};

// One run of the pass with what goes in and comes out. A test sets pass.options and layers first,
// then calls write, then looks at the files, the state and declared.
struct Blocks {
    PassFixture pass;
    LayerUse layers;
    BlockDeclarations declared;

    void write(std::string_view dxf, std::string_view scene = "house.pov") {
        // When this throws, declared keeps its earlier value and the commit below is skipped,
        // which the tests of bad drawings rely on.
        declared = writeBlockFiles(pass.open(dxf, scene), layers);
        pass.commit();
    }
    // The full output includes the library by its name, the basic output by its absolute path.
    std::string header(std::string_view identifier) const {
        std::string library = pass.options.basicOutput ? pass.dir.file("houseT.inc") : "houseT.inc";
        // The line ends are mixed on purpose of the comparison: the include line ends in a bare
        // \n, the empty line and the #declare line in \r\n. Comparisons are of whole files, so
        // each one counts.
        return "#include \"" + library + "\"\n\r\n#declare " + std::string(identifier) + " = object { union {\r\n";
    }
};

// Closes the union, then the object. Directly after header it makes the whole file of a block in
// which nothing was converted.
const std::string kClosing = "     }\n}\n\r\n";

TEST(BlockPass, WritesTheBlocksObjectsInOrderAndCountsThem) {
    Blocks b;
    b.pass.options.basicOutput = true;
    b.write(blocksSection(
        block("*Model_Space") +
        block("CHAIR", {"  0", "3DFACE", "  8", "WOOD", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0",
                        " 31", "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0",
                        // a line and a label are not converted inside blocks; a polygon mesh is
                        "  0", "LINE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "1", " 31",
                        "1", "  0", "POLYLINE", "  8", "0", " 66", "1", " 70", "16", " 71", "2", " 72", "2", "  0",
                        "VERTEX", "  8", "0", " 10", "0", " 20", "0", " 30", "0", "  0", "VERTEX", "  8", "0", " 10",
                        "1", " 20", "0", " 30", "0", "  0", "VERTEX", "  8", "0", " 10", "0", " 20", "1", " 30", "0",
                        "  0", "VERTEX", "  8", "0", " 10", "1", " 20", "1", " 30", "0", "  0", "SEQEND", "  8", "0",
                        "  0", "TEXT", "  8", "0", "  1", "label", "  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0",
                        " 30", "2", " 11", "1", " 21", "0", " 31", "2", " 12", "1", " 22", "1", " 32", "2", " 13",
                        "1", " 23", "1", " 33", "2"})));
    // *Model_Space is in the drawing too, but gets neither a recorded name nor a file.
    EXPECT_EQ(b.pass.state.blockNames, std::vector<std::string>{"CHAIR"});
    EXPECT_EQ(b.pass.files(), std::vector<std::string>{"CHAIR.inc"});
    // The mesh is a grid of 2 by 2 vertices, one square cut into two triangles along the edge
    // <1,0,0> to <0,0,1>. DXF y and z change places on the way out: the vertex (0,1,0) becomes
    // <0,0,1>.
    const std::string mesh = "mesh {\n"
                             "     triangle {\n"
                             "          <0,0,0>,<1,0,0>,<0,0,1>\n"
                             "     }\n"
                             "     triangle {\n"
                             "          <1,0,1>,<1,0,0>,<0,0,1>\n"
                             "     }\n"
                             "}";
    // In the basic output the mesh stays between the two faces, in the drawing's order, and the
    // faces are not gathered.
    EXPECT_EQ(b.pass.file("CHAIR.inc"), b.header("CHAIR") + faceText(kFace1) + "\r\n" + mesh + "\r\n" +
                                            faceText(kFace2) + "\r\n" + kClosing);
    // Two faces and one mesh make 3 objects; the mesh does not count as a face, and LINE and TEXT
    // count as nothing.
    EXPECT_EQ(b.pass.state.objectCount, 3);
    EXPECT_EQ(b.pass.state.faceCount, 2);
    // One pause for the window after every entity of the written block (the mesh's vertices are its own).
    EXPECT_EQ(b.pass.host.eventsProcessed, 5);
    // The input stands just after the section's ENDSEC.
    EXPECT_EQ(b.pass.reader->next().type(), "SECTION");
}

// In the full output a block's faces are gathered within its own file, whatever lies between them;
// the files are in the scene's block folder.
TEST(BlockPass, GathersTheFacesOfEachBlockInItsFile) {
    Blocks b;
    b.pass.options.basicOutput = false;
    b.write(blocksSection(block("TABLE", {"  0", "3DFACE", "  8", "WOOD", " 10", "0", " 20", "0", " 30", "0", " 11",
                                          "1", " 21", "0", " 31", "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0",
                                          " 23", "1", " 33", "0", "  0", "INSERT", "  8", "0", "  2", "TABLE", "  0",
                                          "3DFACE", "  8", "WOOD", " 10", "0", " 20", "0", " 30", "2", " 11", "1",
                                          " 21", "0", " 31", "2", " 12", "1", " 22", "1", " 32", "2", " 13", "1",
                                          " 23", "1", " 33", "2"}) +
                          block("LAMP", {"  0", "3DFACE", "  8", "WOOD", " 10", "5", " 20", "0", " 30", "0", " 11",
                                         "6", " 21", "0", " 31", "0", " 12", "6", " 22", "1", " 32", "0", " 13", "5",
                                         " 23", "1", " 33", "0"})));
    // The TABLE reference inside TABLE has no file yet: passed over with a warning. The second
    // face is a DXF triangle, whose second triangle has two equal corners: left out.
    EXPECT_EQ(b.pass.files("house-blocks"), (std::vector<std::string>{"LAMP.inc", "TABLE.inc"}));
    // The square gives vertices 0 to 3 and the triangles <1,0,2> and <0,2,3>. The face at height 2
    // adds vertices 4 to 6, its fourth corner being the third again, so the first pattern moved by
    // 4 gives <5,4,6>. The second would be <4,6,6>, which has no area.
    EXPECT_EQ(b.pass.file("house-blocks/TABLE.inc"), b.header("TABLE") +
                                            "mesh2 {\n"
                                            "     vertex_vectors {\n"
                                            "          7,\n"
                                            "          <0,0,0>,<1,0,0>,<1,0,1>,<0,0,1>,\n"
                                            "          <0,2,0>,<1,2,0>,<1,2,1>\n"
                                            "     }\n"
                                            "     face_indices {\n"
                                            "          3,\n"
                                            "          <1,0,2>,<0,2,3>,<5,4,6>\n"
                                            "     }\n"
                                            "     texture { WOOD }\n"
                                            "}\r\n" +
                                            kClosing);
    // LAMP is on WOOD like TABLE, yet its vertices start again at 0: gathering ends with each
    // block's file.
    EXPECT_EQ(b.pass.file("house-blocks/LAMP.inc"), b.header("LAMP") +
                                           "mesh2 {\n"
                                           "     vertex_vectors {\n"
                                           "          4,\n"
                                           "          <5,0,0>,<6,0,0>,<6,0,1>,<5,0,1>\n"
                                           "     }\n"
                                           "     face_indices {\n"
                                           "          2,\n"
                                           "          <1,0,2>,<0,2,3>\n"
                                           "     }\n"
                                           "     texture { WOOD }\n"
                                           "}\r\n" +
                                           kClosing);
    // Two faces of TABLE and one of LAMP; the reference that was passed over adds nothing.
    EXPECT_EQ(b.pass.state.objectCount, 3); // one per face, as in the basic output
    EXPECT_EQ(b.pass.state.faceCount, 3);
}

TEST(BlockPass, RecordsNamedAndUBlocksAndPassesOverReferencesToUndeclaredOnes) {
    // Order matters here: a reference is written only when its block was declared earlier in the
    // section. TABLE comes before CHAIR and loses its reference, while My Table comes after both
    // CHAIR and *U3 and keeps those.
    std::string dxf = blocksSection(block("*Model_Space") + block("*Paper_Space") + block("*D1") +
                                    block("TABLE", {"  0", "INSERT", "  8", "0", "  2", "CHAIR", " 10", "0"}) +
                                    block("CHAIR") + block("*U3") +
                                    block("My Table", {"  0", "INSERT", "  8", "0", "  2", "CHAIR", "  0", "INSERT",
                                                       "  8", "0", "  2", "*D1", "  0", "INSERT", "  8", "0", "  2",
                                                       "*U3", "  0", "INSERT", "  8", "0", "  2", "CHAIR"}));
    // With newBlockFiles off the pass writes no block file but still reads the section, so names,
    // declarations and the place of the reader must come out the same in both rounds.
    for (bool newFiles : {true, false}) {
        Blocks b;
        b.pass.options.newBlockFiles = newFiles;
        // In order of file name, whereas the recorded names below follow the drawing.
        const std::vector<std::string> files{"CHAIR.inc", "My Table.inc", "TABLE.inc", "V__2AU3.inc"};
        if (!newFiles)
            for (const std::string& file : files) writeFile(b.pass.dir.file(file), "an earlier run's");
        // In the second round the files of an earlier run already lie there, with a text that
        // shows whether one was overwritten.
        b.write(dxf);
        std::vector<std::string> names{"TABLE", "CHAIR", "*U3", "My Table"};
        EXPECT_EQ(b.pass.state.blockNames, names);
        EXPECT_EQ(b.pass.files(), files);
        if (newFiles) {
            // TABLE refers to CHAIR before CHAIR is declared; *D1 has no file.
            EXPECT_EQ(b.pass.file("TABLE.inc"), b.header("TABLE") + kClosing);
            // The star is not allowed in an identifier and becomes _2A, its hexadecimal code,
            // behind the prefix V_: *U3 turns into V__2AU3.
            EXPECT_EQ(b.pass.file("V__2AU3.inc"), b.header("V__2AU3") + kClosing);
            // The expected references come from the converter itself, so this test fixes which
            // ones are written and in what order, not their wording.
            std::string chair =
                convertInsert(readBlockReference(entityRecord({"INSERT", "  8", "0", "  2", "CHAIR"})), ConversionOptions{});
            std::string u3 =
                convertInsert(readBlockReference(entityRecord({"INSERT", "  8", "0", "  2", "*U3"})), ConversionOptions{});
            // Of four references *D1 drops out, and the second one to CHAIR is written again, not
            // merged with the first. A space may stay in the file name but not in the identifier,
            // where it becomes _20.
            EXPECT_EQ(b.pass.file("My Table.inc"),
                      b.header("V_My_20Table") + chair + "\r\n" + u3 + "\r\n" + chair + "\r\n" + kClosing);
            EXPECT_EQ(b.pass.state.objectCount, 3);
            std::vector<std::string> warnings{
                "INSERT at DXF line 82 passed over: no block file declares \"CHAIR\" before it",
                "INSERT at DXF line 156 passed over: no block file declares \"*D1\" before it"};
            EXPECT_EQ(b.pass.host.warnings, warnings);
        } else {
            EXPECT_EQ(b.pass.file("CHAIR.inc"), "an earlier run's");
            // References count as objects only where their block's file is written.
            EXPECT_EQ(b.pass.state.objectCount, 0);
        }
        // Declared in both rounds, since the files that were kept still declare these blocks for
        // later references.
        EXPECT_TRUE(b.declared.contains("CHAIR"));
        EXPECT_TRUE(b.declared.contains("*U3"));
        EXPECT_FALSE(b.declared.contains("*D1"));
        EXPECT_EQ(b.pass.reader->next().type(), "SECTION"); // the same place with the box ticked or not
    }
}

// POV-Ray runs in the scene's folder and opens no path with other than ASCII in it, nor one whose
// backslash a string literal would escape: where the basic output's absolute path would be such a
// path, it names the library by its name too.
TEST(BlockPass, BlockFilesNameTheLibraryAsPovRayOpensIt) {
    // A quote in the folder rules out the absolute path as well, as it would end the string
    // literal. The name with \xBC is split in two because the c of "che" is a hexadecimal digit
    // and would be read as part of the escape.
    const struct {
        const char* folder;
        bool basic;
        bool absolute;
    } cases[] = {
        {"plain", false, false},           {"plain", true, true},
        {"K\xC3\xBC" "che", true, false}, {"back\\slash", true, false},
        {"say \"hi\"", true, false},        {"K\xC3\xBC" "che", false, false},
    };
    for (const auto& c : cases) {
        Blocks b;
        b.pass.options.basicOutput = c.basic;
        std::filesystem::create_directory(b.pass.dir.path() / c.folder);
        b.write(blocksSection(block("CHAIR")), std::string(c.folder) + "/house.pov");
        std::string library = c.absolute ? b.pass.dir.file(std::string(c.folder) + "/houseT.inc") : "houseT.inc";
        std::string blocks = c.basic ? "/" : "/house-blocks/";
        // The 12 is the text around the library's name: 10 characters up to and including the
        // opening quote, then the closing quote and the line end.
        EXPECT_EQ(b.pass.file(std::string(c.folder) + blocks + "CHAIR.inc").substr(0, library.size() + 12),
                  "#include \"" + library + "\"\n")
            << c.folder << " " << c.basic;
        EXPECT_EQ(b.pass.host.warnings, std::vector<std::string>{});
    }
}

TEST(BlockPass, DrawingWithoutBlocksLeavesTheInputAtTheEntities) {
    Blocks b;
    b.write(dxfText({"  0", "SECTION", "  2", "TABLES", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0",
                     "3DFACE", "  8", "0", "  0", "ENDSEC", "  0", "EOF"}));
    EXPECT_EQ(b.pass.state.blockNames, std::vector<std::string>{});
    // The search for blocks runs past TABLES and stops once ENTITIES has begun, so the next record
    // is the first entity, not a SECTION as after a BLOCKS section.
    EXPECT_EQ(b.pass.reader->section(), "ENTITIES");
    EXPECT_EQ(b.pass.reader->next().type(), "3DFACE");
    EXPECT_EQ(b.pass.files(), std::vector<std::string>{});
}

TEST(BlockPass, BadStructureAndNamesAreErrorsWithTheDxfLine) {
    // CHAIR is sound and comes first, so the test also shows that an error in a later block leaves
    // no file of an earlier one. The second block has no ENDBLK, yet the error expected is about
    // its name, which is therefore checked first.
    std::string bad = block("CHAIR") + dxfText({"  0", "BLOCK", "  8", "0", "  2", "../evil", " 70", "0"});
    struct Case {
        const char* what;
        std::string dxf;
        ErrorKind kind;
        const char* message;
    } cases[] = {
        {"section without ENDSEC",
         dxfText({"  0", "SECTION", "  2", "BLOCKS"}) + block("CHAIR") +
             dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}),
         ErrorKind::InputPastEnd,
         "Input past end of file: the BLOCKS section has no ENDSEC: section ENTITIES begins inside it (at DXF line "
         "26)"},
        {"block without ENDBLK before the next block",
         dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0"}) +
             block("TABLE") + dxfText({"  0", "ENDSEC", "  0", "EOF"}),
         ErrorKind::InputPastEnd, "Input past end of file: block \"CHAIR\" has no ENDBLK (BLOCK at DXF line 14)"},
        {"block without ENDBLK at the end of the section",
         dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0", "  0",
                  "ENDSEC", "  0", "EOF"}),
         ErrorKind::InputPastEnd, "Input past end of file: block \"CHAIR\" has no ENDBLK (ENDSEC at DXF line 14)"},
        {"drawing cut off inside a block",
         dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0", "  0",
                  "3DFACE", "  8", "0"}),
         ErrorKind::InputPastEnd, "the drawing ends before its last section is complete (after line 16"},
        {"converter error inside a block",
         blocksSection(block("LEG") + block("CHAIR", {"  0", "INSERT", "  8", "0", "  2", "LEG", " 41", "x"})),
         ErrorKind::TypeMismatch, "Type mismatch: group 41: \"x\" is not a number (INSERT at DXF line 42)"},
        {"name leaving the folder", blocksSection(bad), ErrorKind::BadInput,
         "Bad input: block \"../evil\" cannot be written: its name is no plain file name in the scene's folder"},
        {"block defined twice", blocksSection(block("CHAIR") + block("CHAIR")), ErrorKind::BadInput,
         "Bad input: block \"CHAIR\" is defined twice"},
        {"two names for one file", blocksSection(block("a:b") + block("V_a_3Ab")), ErrorKind::BadInput,
         "Bad input: blocks \"a:b\" and \"V_a_3Ab\" would both be written to V_a_3Ab.inc"},
    };
    for (const Case& c : cases) {
        Blocks b;
        // The scene lies one folder down so that a file written for "../evil" would land in the
        // fixture's own folder, where the check below sees it.
        std::filesystem::create_directory(b.pass.dir.path() / "scene");
        expectFailure([&] { b.write(c.dxf, "scene/house.pov"); }, {c.kind, "", "", 0, c.message}, c.what);
        // Nothing is created, renamed or backed up beside the scene's folder.
        EXPECT_EQ(b.pass.files(), std::vector<std::string>{"scene"}) << c.what;
    }
}

TEST(BlockPass, ABlockNamedLikeALayerOfTheLibraryTakesASecondIdentifier) {
    // POV-Ray has one name space: the layer keeps "DOOR" for its texture, the block becomes V_DOOR_B,
    // and references to it follow, also from inside other blocks.
    Blocks b;
    // Both notes must come before write, because the pass chooses the identifiers while it runs.
    b.layers.noteLibraryWritten();
    b.layers.noteDeclared("DOOR");
    b.write(blocksSection(block("DOOR") + block("WALL", {"  0", "INSERT", "  8", "DOOR", "  2", "DOOR"})));
    // Only the identifier changes; the file is still named after the block.
    EXPECT_EQ(b.pass.file("DOOR.inc"), b.header("V_DOOR_B") + kClosing);
    // The reference takes the block's new identifier but keeps DOOR as its texture, which is the
    // layer's.
    std::string reference =
        convertInsert(readBlockReference(entityRecord({"INSERT", "  8", "DOOR", "  2", "DOOR"})), "V_DOOR_B",
                      "          texture { DOOR }\n");
    // Checks the expected text itself, so that the comparison with WALL.inc cannot pass with the
    // old identifier on both sides.
    EXPECT_NE(reference.find("          V_DOOR_B\n"), std::string::npos) << reference;
    EXPECT_EQ(b.pass.file("WALL.inc"), b.header("WALL") + reference + "\r\n" + kClosing);
    EXPECT_EQ(b.declared.identifier("DOOR"), "V_DOOR_B");
    // No layer WALL was noted, so this block keeps its plain name.
    EXPECT_EQ(b.declared.identifier("WALL"), "WALL");
}

TEST(BlockPass, AFileThatCannotBeReplacedEndsTheRunBeforeAnyFileMoves) {
    Blocks b;
    writeFile(b.pass.dir.file("CHAIR.inc"), "old chair");
    writeFile(b.pass.dir.file("TABLE.inc"), "old table");
    // A backup name taken by a folder cannot take the earlier file.
    std::filesystem::create_directories(b.pass.dir.path() / "TABLE.inc.bak" / "x");
    // CHAIR could be replaced and comes first in the drawing; the obstacle is at TABLE. An
    // implementation that replaced the files one by one would have moved CHAIR.inc by then.
    expectFailure([&] { b.write(blocksSection(block("CHAIR") + block("TABLE"))); },
                  {ErrorKind::FileError, "", "", 0, "cannot replace " + b.pass.dir.file("TABLE.inc.bak")});
    EXPECT_EQ(b.pass.file("CHAIR.inc"), "old chair");
    EXPECT_EQ(b.pass.file("TABLE.inc"), "old table");
    // No CHAIR.inc.bak and no half-written new file may be left either.
    EXPECT_EQ(b.pass.files(), (std::vector<std::string>{"CHAIR.inc", "TABLE.inc", "TABLE.inc.bak"}));
}

} // namespace
} // namespace vellomar
