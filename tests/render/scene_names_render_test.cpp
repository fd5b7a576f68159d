#include "support/processes.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Names from the drawing that could take the place of the scene's own files or identifiers: the
// scene still renders, and every block keeps a file of its own.
namespace vellomar::testing {
namespace {

// A drawing of the given blocks, each holding one face on `layer`, and a reference to each; with a
// layer table that holds `layer` when it is given.
std::string blocksAndReferences(const std::vector<std::string>& blocks, const std::string& layer = "0") {
    std::string text;
    if (layer != "0")
        text += dxfText({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  0", "LAYER", "  2", layer,
                         " 70", "0", " 62", "3", "  0", "ENDTAB", "  0", "ENDSEC"});
    text += dxfText({"  0", "SECTION", "  2", "BLOCKS"});
    for (const std::string& name : blocks)
        text += dxfText({"  0", "BLOCK", "  8", "0", "  2", name, " 70", "0", " 10", "0", " 20", "0", " 30", "0", "  0",
                         "3DFACE", "  8", layer, " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
                         " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0", "  0", "ENDBLK"});
    text += dxfText({"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"});
    for (const std::string& name : blocks) text += dxfText({"  0", "INSERT", "  8", layer, "  2", name});
    return text + dxfText({"  0", "ENDSEC", "  0", "EOF"});
}

TEST(SceneNamesRender, BlocksNamedLikeTheScenesFilesGetFilesOfTheirOwn) {
    RunFixture run("s.pov");
    RunResult result = run.convert(blocksAndReferences({"s", "sT", "colors", "textures", "finish"}));
    ASSERT_TRUE(result.completed);
    for (const char* file : {"V_s_B.inc", "V_sT_B.inc", "V_colors_B.inc", "V_textures_B.inc", "V_finish_B.inc"})
        EXPECT_TRUE(run.exists(std::string("s-blocks/") + file)) << file;
    EXPECT_FALSE(run.exists("colors.inc"));
    EXPECT_FALSE(run.exists("s-blocks/colors.inc"));
    EXPECT_NE(run.file("s.inc").find("#declare defaultobject = object { union {"), std::string::npos);
    EXPECT_NE(run.file("sT.inc").find("#include \"colors.inc\""), std::string::npos);
    ProcessResult render = renderWithPovray(run.dir.path().string(), "s.pov");
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
}

// POV-Ray takes identifiers of up to 255 characters; these names would make longer ones.
TEST(SceneNamesRender, LongNamesRender) {
    RunFixture run;
    run.host.objectName = std::string(300, 'o');
    const std::string layer = std::string(90, 'L') + std::string(90, ' ');
    RunResult result = run.convert(blocksAndReferences({std::string(250, 'B'), std::string(300, 'C')}, layer));
    ASSERT_TRUE(result.completed);
    ProcessResult render = renderWithPovray(run.dir.path().string(), "house.pov");
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
}

} // namespace
} // namespace vellomar::testing
