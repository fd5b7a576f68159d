#include "foundation/errors.h"
#include "output/scene_neighbours.h"
#include "support/expect_failure.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

// Two scenes in one folder never change each other: the full output keeps each scene's block files
// in a folder of its own, the basic output refuses to replace a file another scene includes.
namespace vellomar {
namespace {

using testing::dxfText;
using testing::expectFailure;
using testing::readFile;
using testing::RunFixture;
using testing::writeFile;

namespace fs = std::filesystem;

// A drawing with one block CHAIR of one face on `layer`, placed once.
std::string chairDrawing(const std::string& layer) {
    return dxfText({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  0", "LAYER", "  2", layer,
                    " 70", "0", " 62", "1", "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0",
                    "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0", " 10", "0", " 20", "0", " 30", "0", "  0", "3DFACE",
                    "  8", layer, " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0", " 12", "1",
                    " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0", "  0", "ENDBLK", "  0", "ENDSEC", "  0",
                    "SECTION", "  2", "ENTITIES", "  0", "INSERT", "  8", layer, "  2", "CHAIR", "  0", "ENDSEC", "  0",
                    "EOF"});
}

TEST(TwoScenes, FullOutputBlockFilesAreEachScenesOwn) {
    RunFixture run("a.pov");
    ASSERT_TRUE(run.convert(chairDrawing("WOOD")).completed);
    const std::string chairOfA = run.file("a-blocks/CHAIR.inc");
    run.host.outputPath = run.dir.file("b.pov");
    run.options.layerTextures = false;
    ASSERT_TRUE(run.convert(chairDrawing("METAL")).completed);
    EXPECT_EQ(run.file("a-blocks/CHAIR.inc"), chairOfA);
    EXPECT_EQ(run.file("a-blocks/CHAIR.inc").substr(0, 20), "#include \"aT.inc\"\n\r\n");
    EXPECT_EQ(run.file("b-blocks/CHAIR.inc").substr(0, 20), "#include \"bT.inc\"\n\r\n");
    EXPECT_NE(run.file("a.pov").find("#include \"a-blocks/CHAIR.inc\""), std::string::npos);
    EXPECT_NE(run.file("b.pov").find("#include \"b-blocks/CHAIR.inc\""), std::string::npos);
}

// The block folder is the scene's own: a block file of an earlier result whose block is gone goes to
// its backup, as every file the new result does not own.
TEST(TwoScenes, ABlockFileTheSceneNoLongerOwnsGoesToItsBackup) {
    RunFixture run("a.pov");
    ASSERT_TRUE(run.convert(chairDrawing("WOOD")).completed);
    const std::string chair = run.file("a-blocks/CHAIR.inc");
    ASSERT_TRUE(run.convert(dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"})).completed);
    EXPECT_FALSE(run.exists("a-blocks/CHAIR.inc"));
    EXPECT_EQ(run.file("a-blocks/CHAIR.inc.bak"), chair);
}

// The basic output writes block files beside the scene: a second scene that would replace one the
// first includes is refused, naming both, and nothing is touched.
TEST(TwoScenes, BasicOutputRefusesToReplaceABlockFileOfAnotherScene) {
    RunFixture run("a.pov");
    run.options.basicOutput = true;
    ASSERT_TRUE(run.convert(chairDrawing("WOOD")).completed);
    const auto before = run.everything();
    run.host.outputPath = run.dir.file("b.pov");
    expectFailure([&] { run.convert(chairDrawing("METAL")); },
                  {ErrorKind::BadInput, "CHAIR.inc in " + run.dir.path().string() +
                                            "/ belongs to the scene a.pov, which includes it: converting into b.pov "
                                            "would change that scene; choose another scene name or folder"});
    EXPECT_EQ(run.everything(), before);
    // The same scene again replaces its own files.
    run.host.outputPath = run.dir.file("a.pov");
    EXPECT_TRUE(run.convert(chairDrawing("METAL")).completed);
}

// A scene whose name makes one of its files another scene's: houseT.pov writes houseT.inc, the
// texture library of house.pov.
TEST(TwoScenes, ASceneNamedIntoAnothersFilesIsRefused) {
    RunFixture run("house.pov");
    ASSERT_TRUE(run.convert(chairDrawing("WOOD")).completed);
    const auto before = run.everything();
    run.host.outputPath = run.dir.file("houseT.pov");
    EXPECT_THROW(run.convert(chairDrawing("WOOD")), ConversionError);
    EXPECT_EQ(run.everything(), before);
}

// A scene of the user's own that includes the converted object is no converted scene: converting
// again is not refused.
TEST(TwoScenes, AScenesOfTheUsersOwnMayIncludeConvertedFiles) {
    RunFixture run("house.pov");
    run.options.basicOutput = true;
    ASSERT_TRUE(run.convert(chairDrawing("WOOD")).completed);
    writeFile(run.dir.file("street.pov"), "#include \"colors.inc\"\n#include \"houseT.inc\"\n#include \"CHAIR.inc\"\n"
                                          "#include \"house.inc\"\nobject { defaultobject }\n");
    EXPECT_TRUE(run.convert(chairDrawing("WOOD")).completed);
}

TEST(TwoScenes, ReadsIncludeNamesAsPovRayDoes) {
    const std::string scene = "#include \"aT.inc\"\r\n"
                              "#ifndef (X) #declare X = texture { pigment { color rgb 1 } } #end\r\n"
                              "#include \"a-blocks/My Block.inc\"\r\n"
                              "#include \"say \\\"hi\\\".inc\"\r\n"
                              "#include \"a\\b.inc\"\r\n"
                              "#include concat(\"back\\\\slash\\\\\",\"x.inc\")\r\n"
                              "#include   \"spaced.inc\"\r\n"
                              "#include concat(\"cut\"\r\n"
                              "object { a }\n\r\n";
    std::vector<std::string> expected{"aT.inc", "a-blocks/My Block.inc", "say \"hi\".inc", "a\\b.inc",
                                      "back\\slash\\x.inc", "spaced.inc"};
    EXPECT_EQ(includedFiles(scene), expected);
}

} // namespace
} // namespace vellomar
