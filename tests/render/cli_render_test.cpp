#include "output/camera_drawings.h"
#include "support/png_size.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kCamera{"-6", "-8", "4", "0", "0", "0", "0", "0", "1", "50"};

// A wall and a camera flying past it through three points: an animation of three frames.
std::string threeFrames() {
    Lines wall{"  0", "3DFACE", "  8", "CAMERA", " 10", "0", " 20", "0", " 30", "0", " 11", "2", " 21", "0", " 31", "0",
               " 12", "2", " 22", "0", " 32", "2", " 13", "0", " 23", "0", " 33", "2"};
    return drawing({wall, cameraEntity(kCamera), targetPoint({"0", "0", "1"}),
                    pathPolyline("cpath", "3", {{"-6", "-8", "4"}, {"-4", "-9", "4"}, {"-2", "-10", "4"}})});
}

// A text object in the default Windows font, which POV-Ray on this system cannot open.
const std::string kTextInWindowsFont =
    dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "3DSOLID", "  8", "METAL", "1001", "RAYXDATA001", "1000", "text",
             "1002", "{", "1000", "Vellomar", "1000", "0.2", "1000", "-3", "1000", "-2", "1000", "3", "1002", "}",
             "  0", "ENDSEC", "  0", "EOF"});

class CliRenderWithPovRay : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(CliRenderWithPovRay, ConvertsAndRendersTheExampleBesideTheScene) {
    fs::copy_file(sourcePath("examples/house.dxf"), dir.file("house.dxf"));
    ProcessResult result = runCli({"house.dxf", "--render", "--size", "160x120"}, dir.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Converted 26 3DObject(s).\nRendered house.png\n");
    EXPECT_EQ(result.err, ""); // no progress when standard error is no terminal
    EXPECT_EQ(pngSize(dir.file("house.png")), std::make_pair(160, 120));

    // Elsewhere, by name; the default size.
    fs::create_directory(dir.path() / "pictures");
    result = runCli({"house.dxf", "-o", "scene/h.pov", "--render", "pictures/h.png"}, dir.path().string());
    EXPECT_EQ(result.exitCode, 1); // no folder "scene"
    fs::create_directory(dir.path() / "scene");
    result = runCli({"house.dxf", "-o", "scene/h.pov", "--render", "pictures/h.png"}, dir.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(pngSize(dir.file("pictures/h.png")), std::make_pair(800, 600));
    EXPECT_FALSE(fs::exists(dir.file("scene/h.png")));
}

TEST_F(CliRenderWithPovRay, RendersEveryFrameOfAnAnimation) {
    writeFile(dir.file("fly.dxf"), threeFrames());
    ProcessResult result = runCli({"fly.dxf", "--frames", "--size", "64x48"}, dir.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Converted 3 3DObject(s).\nRendered 3 frames: fly1.png ... fly3.png\n");
    for (const char* frame : {"fly1.png", "fly2.png", "fly3.png"})
        EXPECT_EQ(pngSize(dir.file(frame)), std::make_pair(64, 48)) << frame;
    EXPECT_NE(readFile(dir.file("fly1.png")), readFile(dir.file("fly3.png"))); // the camera moves

    result = runCli({"fly.dxf", "--render", "part.png", "--frames", "2-3", "--size", "64x48"}, dir.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Converted 3 3DObject(s).\nRendered 2 frames: part2.png ... part3.png\n");
    EXPECT_FALSE(fs::exists(dir.file("part1.png")));

    result = runCli({"fly.dxf", "--frames", "2-9", "--size", "64x48"}, dir.path().string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("frames 2 to 9 are not all in the animation (frames 1 to 3)"), std::string::npos)
        << result.err;
}

TEST_F(CliRenderWithPovRay, FailuresAreClearAndEndWithStatusOne) {
    writeFile(dir.file("text.dxf"), kTextInWindowsFont);
    writeFile(dir.file("still.dxf"), dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));

    ProcessResult parse = runCli({"text.dxf", "--render", "--size", "64x48"}, dir.path().string());
    EXPECT_EQ(parse.exitCode, 1);
    EXPECT_NE(parse.err.find("vellomar-cli: POV-Ray cannot read the scene: text.inc line "), std::string::npos)
        << parse.err;
    EXPECT_NE(parse.err.find("Cannot open font file."), std::string::npos) << parse.err;
    EXPECT_FALSE(fs::exists(dir.file("text.png")));

    ProcessResult noFrames = runCli({"still.dxf", "--frames"}, dir.path().string());
    EXPECT_EQ(noFrames.exitCode, 1);
    EXPECT_NE(noFrames.err.find("the drawing has no camera path, so there are no frames to render"), std::string::npos)
        << noFrames.err;
}

} // namespace
} // namespace vellomar::testing
