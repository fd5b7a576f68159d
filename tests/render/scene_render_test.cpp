#include "e2e/converted_drawing.h"
#include "e2e/scene_comparison.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <algorithm>

// The converted scenes in the real client: every example drawing, the drawing of awkward names and
// every drawing of the corpus, ASCII and binary, converts, and POV-Ray parses and renders the scene
// as it stands (it has no light or camera of its own unless the drawing declares them) without a
// parse error.
namespace vellomar::testing {
namespace {

std::vector<DrawingCase> renderCases() {
    std::vector<DrawingCase> cases = exampleAndTestDrawings();
    for (const auto& path : drawingsIn("tests/corpus")) cases.push_back(corpusCase(path));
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

// netDxf wrote one drawing in both forms. The binary one converts to the scene of the ASCII one,
// numbers compared as numbers (netDxf writes 16 digits in ASCII and the double itself in binary),
// and POV-Ray renders the same picture from both, pixel for pixel, seen by one camera in one light.
TEST(CorpusDrawings, TheBinaryFormOfADrawingGivesTheSceneAndPictureOfItsAsciiForm) {
    const DrawingCase ascii{"sample", "tests/corpus/netdxf__sample.dxf", "drawing"};
    const ConvertedDrawing fromAscii(ascii, readFile(sourcePath(ascii.drawing)));
    const ConvertedDrawing fromBinary(ascii, readFile(sourcePath("tests/corpus/netdxf__sample_binary.dxf")));
    // The same status; warnings name DXF lines in the one and bytes in the other.
    const std::string status = fromAscii.files().at("cli-output.txt");
    ASSERT_TRUE(status.starts_with("exit 0\nConverted ")) << status;
    EXPECT_EQ(fromBinary.files().at("cli-output.txt").substr(0, status.find('\n', 7)),
              status.substr(0, status.find('\n', 7)));
    ASSERT_EQ(fromBinary.names(), fromAscii.names());
    for (const auto& [name, content] : fromAscii.files()) {
        if (name == "cli-output.txt") continue;
        EXPECT_EQ(sceneDifference(content, fromBinary.files().at(name)), "") << name;
    }

    std::vector<Picture> pictures;
    for (const ConvertedDrawing* converted : {&fromAscii, &fromBinary}) {
        writeFile(converted->dir().file("view.pov"),
                  "#include \"" + converted->scene() + "\"\n"
                  "camera { location <750, 350, -650> look_at <270, 0, -180> angle 50 }\n"
                  "light_source { <900, 1200, -300> color rgb 1 }\n");
        ProcessResult render = renderWithPovray(converted->dir().path().string(), "view.pov",
                                                {"+W160", "+H120", "+FP", "+Oview.ppm"});
        ASSERT_TRUE(renderedCleanly(render)) << render.err;
        pictures.push_back(Picture::readPpm(converted->dir().file("view.ppm")));
    }
    // The pixels alone: POV-Ray writes the date of the render into the picture's header.
    ASSERT_EQ(std::make_pair(pictures[0].width(), pictures[0].height()), std::make_pair(160, 120));
    EXPECT_TRUE(std::ranges::any_of(pictures[0].pixels(), [](uint8_t channel) { return channel != 0; }))
        << "the picture shows nothing";
    EXPECT_TRUE(pictures[0].pixels() == pictures[1].pixels()) << "the pictures differ";
}

} // namespace
} // namespace vellomar::testing
