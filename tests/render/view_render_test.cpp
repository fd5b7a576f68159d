#include "support/picture.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The cameras the command line chooses (--view, --camera with --look-at) render with the real
// POV-Ray and frame the drawing whole, at any width over height of the picture.
namespace vellomar::testing {
namespace {

// The background of the full output's view, rgb <0.26, 0.29, 0.34>.
bool isBackground(const Rgb& c) { return std::abs(c.r - 66) <= 2 && std::abs(c.g - 74) <= 2 && std::abs(c.b - 87) <= 2; }

struct ViewCase {
    std::string name;
    std::vector<std::string> options;

    friend void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }
};

class ViewRender : public ::testing::TestWithParam<ViewCase> {};

// The green box of the feature drawing "view" (x 100 to 120, y 50 to 60, z 0 to 8) stands in the
// middle of the picture, reaching no edge, in a wide picture and in a tall one (the faces turned
// from the lights are dark, so the middle is told from the background only).
TEST_P(ViewRender, TheChosenCameraFramesTheDrawing) {
    const ViewCase& c = GetParam();
    TempDir dir;
    writeFile(dir.file("view.dxf"), readFile(sourcePath("tests/render/features/view.dxf")));
    std::vector<std::string> args{"view.dxf"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProcessResult cli = runCli(args, dir.path().string());
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    for (auto [width, height] : {std::pair{80, 60}, std::pair{40, 80}}) {
        ProcessResult render;
        Picture picture = renderPicture(dir.path().string(), "view.pov", width, height, &render);
        ASSERT_FALSE(picture.empty()) << render.err;
        int drawn = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                const bool background = isBackground(picture.at(x, y));
                if (border) {
                    EXPECT_TRUE(background) << c.name << " " << width << "x" << height << ": the box reaches the edge at ("
                                            << x << ", " << y << ")";
                }
                drawn += background ? 0 : 1;
            }
        EXPECT_FALSE(isBackground(picture.at(width / 2, height / 2))) << c.name << " " << width << "x" << height;
        EXPECT_GT(drawn, width * height / 10) << c.name << ": the box fills too little of the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ViewRender,
                         ::testing::Values(ViewCase{"top", {"--view", "top"}}, ViewCase{"front", {"--view", "front"}},
                                           ViewCase{"side", {"--view", "side"}}, ViewCase{"iso_se", {"--view", "iso-se"}},
                                           ViewCase{"iso_sw", {"--view", "iso-sw"}}, ViewCase{"iso_ne", {"--view", "iso-ne"}},
                                           ViewCase{"iso_nw", {"--view", "iso-nw"}},
                                           ViewCase{"aimed", {"--camera", "200,-100,80", "--look-at", "110,55,4"}},
                                           ViewCase{"aimed_down", {"--camera", "110,55,300", "--look-at", "110,55,0"}}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// A drawing with a camera of its own (the example house) renders through the chosen view instead.
TEST(ViewRender, AChosenViewReplacesTheDrawingsCamera) {
    TempDir dir;
    writeFile(dir.file("house.dxf"), readFile(sourcePath("examples/house.dxf")));
    ProcessResult cli = runCli({"house.dxf", "--view", "top"}, dir.path().string());
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_NE(cli.err.find("uses the chosen view instead"), std::string::npos) << cli.err;
    EXPECT_EQ(readFile(dir.file("house.pov")).find("camera { RayXCam }"), std::string::npos);
    ProcessResult render = renderWithPovray(dir.path().string(), "house.pov");
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
}

} // namespace
} // namespace vellomar::testing
