#include "e2e/converted_drawing.h"
#include "e2e/scene_comparison.h"

#include <gtest/gtest.h>

#include <cctype>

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

// The pixels of a binary PPM picture. POV-Ray's pictures carry the date of the render, in PNG and
// in PPM alike; PPM keeps it in comment lines of its header.
std::string pixelsOf(const std::string& ppm) {
    EXPECT_EQ(ppm.substr(0, 2), "P6");
    size_t at = 2;
    for (int field = 0; field < 3; ++field) { // width, height, largest value
        for (;;) {
            while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
            if (at >= ppm.size() || ppm[at] != '#') break;
            at = ppm.find('\n', at);
        }
        while (at < ppm.size() && std::isdigit(static_cast<unsigned char>(ppm[at]))) ++at;
    }
    return ppm.substr(at + 1); // one blank after the largest value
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

    std::vector<std::string> pictures;
    for (const ConvertedDrawing* converted : {&fromAscii, &fromBinary}) {
        writeFile(converted->dir().file("view.pov"),
                  "#include \"" + converted->scene() + "\"\n"
                  "camera { location <750, 350, -650> look_at <270, 0, -180> angle 50 }\n"
                  "light_source { <900, 1200, -300> color rgb 1 }\n");
        ProcessResult render = renderWithPovray(converted->dir().path().string(), "view.pov",
                                                {"+W160", "+H120", "+FP", "+Oview.ppm"});
        ASSERT_TRUE(renderedCleanly(render)) << render.err;
        pictures.push_back(pixelsOf(readFile(converted->dir().file("view.ppm"))));
    }
    ASSERT_EQ(pictures[0].size(), 160u * 120u * 3u);
    EXPECT_NE(pictures[0].find_first_not_of('\0'), std::string::npos) << "the picture shows nothing";
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the pictures differ";
}

} // namespace
} // namespace vellomar::testing
