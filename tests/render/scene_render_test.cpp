#include "e2e/drawing_cases.h"

#include <gtest/gtest.h>

// The converted scenes in the real client: every example drawing, the drawing of awkward names and
// every ASCII drawing of the corpus converts, and POV-Ray parses and renders the scene as it stands
// (it has no light or camera of its own unless the drawing declares them) without a parse error.
namespace vellomar::testing {
namespace {

std::vector<DrawingCase> renderCases() {
    std::vector<DrawingCase> cases = exampleAndTestDrawings();
    for (const auto& path : drawingsIn("tests/corpus"))
        if (!isBinaryDxf(path)) cases.push_back(corpusCase(path));
    return cases;
}

class SceneRender : public ::testing::TestWithParam<DrawingCase> {};

// In the full output (the default) and in the basic output alike.
TEST_P(SceneRender, PovRayParsesTheConvertedScene) {
    const DrawingCase& c = GetParam();
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--basic-output"}}) {
        TempDir dir;
        ProcessResult cli = convertInFolder(c, dir, options);
        ASSERT_EQ(cli.exitCode, 0) << cli.err;
        ProcessResult render = renderWithPovray(dir.path().string(), scenePath(c));
        EXPECT_TRUE(renderedCleanly(render)) << (options.empty() ? "full" : "basic") << " output: exit "
                                             << render.exitCode << "\n" << render.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, SceneRender, ::testing::ValuesIn(renderCases()),
                         [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

TEST(SceneRender, TellsAWarningFromAParseError) {
    TempDir dir;
    writeFile(dir.file("warning.pov"), "#include \"colors.inc\"\nsphere { 0, 1 pigment { color Red } }\n");
    writeFile(dir.file("error.pov"), "#include \"colors.inc\"\nsphere { 0, 1 pigment { color Rouge } }\n");
    ProcessResult warning = renderWithPovray(dir.path().string(), "warning.pov");
    EXPECT_NE(warning.err.find("Possible Parse Error"), std::string::npos) << warning.err;
    EXPECT_TRUE(renderedCleanly(warning)) << warning.err;
    EXPECT_FALSE(renderedCleanly(renderWithPovray(dir.path().string(), "error.pov")));
}

TEST(CorpusDrawings, BinaryDxfIsRefusedWithAClearMessage) {
    int binaries = 0;
    for (const auto& path : drawingsIn("tests/corpus")) {
        if (!isBinaryDxf(path)) continue;
        ++binaries;
        TempDir dir;
        ProcessResult cli = convertInFolder(corpusCase(path), dir);
        EXPECT_EQ(cli.exitCode, 1) << path;
        EXPECT_NE(cli.err.find("is a binary DXF file; save the drawing as ASCII DXF and convert that"),
                  std::string::npos)
            << cli.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file(scenePath(corpusCase(path))))) << path;
    }
    EXPECT_EQ(binaries, 2);
}

} // namespace
} // namespace vellomar::testing
