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

// threeFrames() with a block of one face, placed twice: a scene with a block file and path files.
std::string threeFramesWithABlock() {
    std::string text = threeFrames();
    const std::string blocks = "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n";
    const std::string entities = "  2\r\nENTITIES\r\n";
    text.replace(text.find(blocks), blocks.size(),
                 dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0",
                          " 10", "0", " 20", "0", " 30", "0", "  0", "3DFACE", "  8", "CAMERA", " 10", "0", " 20", "0",
                          " 30", "0", " 11", "1", " 21", "0", " 31", "0", " 12", "1", " 22", "0", " 32", "1", " 13",
                          "0", " 23", "0", " 33", "1", "  0", "ENDBLK", "  0", "ENDSEC"}));
    text.insert(text.find(entities) + entities.size(),
                dxfText({"  0", "INSERT", "  8", "CAMERA", "  2", "CHAIR", " 10", "0.5", " 20", "0", " 30", "0", "  0",
                         "INSERT", "  8", "CAMERA", "  2", "CHAIR", " 10", "-1", " 20", "0", " 30", "0"}));
    return text;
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
    EXPECT_EQ(result.exitCode, 2); // no folder "scene"
    EXPECT_NE(result.err.find("the folder scene of the scene scene/h.pov does not exist"), std::string::npos)
        << result.err;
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

    // Frames the drawing does not have are asked for wrongly: said before any file is written.
    fs::remove(dir.file("fly.pov"));
    result = runCli({"fly.dxf", "--frames", "2-9", "--size", "64x48"}, dir.path().string());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--frames 2-9: fly.dxf has frames 1 to 3; give frames within them"), std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir.file("fly.pov")));
}

// Every name a file may have on this system: each drawing converts, its scene and its frames
// render, in a folder of an awkward name too.
TEST_F(CliRenderWithPovRay, ScenesOfAnyNameRender) {
    const std::string drawingText = threeFramesWithABlock();
    const std::string awkwardFolder = "back\\slash K\xC3\xBC" "che";
    for (const auto& [name, folder] : std::vector<std::pair<std::string, std::string>>{
             {"My House", "plain"}, {"it's", "plain"}, {"say \"hi\"", "plain"}, {"a;b", "plain"}, {"a=b", "plain"},
             {"a#b", "plain"}, {"a$(touch x)", "plain"}, {"a\\b", "plain"}, {"K\xC3\xBC" "che", "plain"},
             {"\xE5\xAE\xB6 \"it's\"", "plain"}, {std::string(196, 'n'), "plain"}, {"-dash", "plain"},
             {" lead", "plain"}, {"house", awkwardFolder}, {"K\xC3\xBC" "che \\", awkwardFolder}}) {
        SCOPED_TRACE(name + " in " + folder);
        fs::create_directories(dir.path() / folder);
        writeFile(dir.file(folder + "/" + name + ".dxf"), drawingText);
        ProcessResult result = runCli({"./" + name + ".dxf", "--render", "--size", "32x24"}, dir.file(folder));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "Converted 6 3DObject(s).\nRendered ./" + name + ".png\n");
        EXPECT_EQ(pngSize(dir.file(folder + "/" + name + ".png")), std::make_pair(32, 24));
        result = runCli({"./" + name + ".dxf", "--frames", "3-3", "--size", "32x24"}, dir.file(folder));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(pngSize(dir.file(folder + "/" + name + "3.png")), std::make_pair(32, 24));
    }
    EXPECT_FALSE(fs::exists(dir.file("plain/x")));
}

TEST_F(CliRenderWithPovRay, FailuresAreClearAndEndWithStatusOne) {
    writeFile(dir.file("text.dxf"), kTextInWindowsFont);
    writeFile(dir.file("still.dxf"), dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));

    // A font file POV-Ray cannot read: its own words, with the file and line.
    writeFile(dir.file("broken.ttf"), "no font\n");
    ProcessResult parse = runCli({"text.dxf", "--render", "--size", "64x48", "--font", "broken.ttf"}, dir.path().string());
    EXPECT_EQ(parse.exitCode, 1);
    EXPECT_NE(parse.err.find("vellomar-cli: POV-Ray cannot read the scene: text.inc line "), std::string::npos)
        << parse.err;
    EXPECT_NE(parse.err.find("Cannot read TrueType font file."), std::string::npos) << parse.err;
    EXPECT_FALSE(fs::exists(dir.file("text.png")));

    ProcessResult noFrames = runCli({"still.dxf", "--frames"}, dir.path().string());
    EXPECT_EQ(noFrames.exitCode, 2);
    EXPECT_NE(noFrames.err.find("still.dxf has no camera path, so there are no frames to render: leave out --frames"),
              std::string::npos)
        << noFrames.err;
    EXPECT_FALSE(fs::exists(dir.file("still.pov")));
}

// The default font is a Windows path: rendered here, the text takes a font POV-Ray ships, and the
// user is told so; converted only, the scene keeps the default for the machine that renders it.
TEST_F(CliRenderWithPovRay, TextRendersHereInAFontPovRayShips) {
    writeFile(dir.file("text.dxf"), kTextInWindowsFont);
    ProcessResult rendered = runCli({"text.dxf", "--render", "--size", "64x48"}, dir.path().string());
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "vellomar-cli: warning: the text objects are written in timrom.ttf, a font that POV-Ray "
                            "ships, because the default font c:\\windows\\fonts\\arial.ttf is not on this machine "
                            "(--font names another)\n");
    EXPECT_EQ(pngSize(dir.file("text.png")), std::make_pair(64, 48));
    EXPECT_NE(readFile(dir.file("text.inc")).find("\"timrom.ttf\""), std::string::npos);

    ProcessResult converted = runCli({"text.dxf"}, dir.path().string());
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_NE(converted.err.find("which POV-Ray cannot open on this machine"), std::string::npos) << converted.err;
    EXPECT_NE(readFile(dir.file("text.inc")).find("\"c:\\windows\\fonts\\arial.ttf\""), std::string::npos);

    // Named by the user, a font is taken as it is; one POV-Ray cannot open here stops a render here
    // before anything is written.
    fs::remove(dir.file("text.png"));
    ProcessResult missing = runCli({"text.dxf", "-o", "other.pov", "--render", "--font", "nowhere.ttf"}, dir.path().string());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("--font nowhere.ttf: POV-Ray cannot open this font file here"), std::string::npos)
        << missing.err;
    EXPECT_FALSE(fs::exists(dir.file("other.pov")));
}

} // namespace
} // namespace vellomar::testing
