/*
 * Checks how the frame range is read from a POV-Ray settings file and how picture names are
 * derived from a path and a frame number. Both kinds of name depend on telling a file's extension
 * from a dot elsewhere in the path.
 */
#include "render/animation_frames.h"
#include "render/render_error.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vellomar::render {
namespace {

using testing::TempDir;
using testing::writeFile;

// Keys match in any letter case, with or without spaces around the equals sign, and a comment
// after a semicolon is ignored. A missing key counts as 1, but a file that cannot be read throws
// instead of giving 1 to 1.
TEST(AnimationFrames, ReadsTheFramesOfTheSettingsFile) {
    const struct {
        const char* settings;
        int first, last;
    } cases[] = {
        {"Input_File_Name=house.pov\n\r\nInitial_Frame = 1\nFinal_Frame = 24\nInitial_Clock = 0\nFinal_Clock = 1\r\n", 1,
         24},
        {"initial_frame=3\r\nfinal_frame=7 ; a comment\r\n", 3, 7},
        {"Final_Frame = 3\n", 1, 3},
        {"Input_File_Name=house.pov\n", 1, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir.file("house.ini"), c.settings);
        FrameRange range = readFrameRange(dir.file("house.ini"));
        EXPECT_EQ(range.first, c.first) << c.settings;
        EXPECT_EQ(range.last, c.last) << c.settings;
    }
    EXPECT_THROW(readFrameRange("/no/such/folder/house.ini"), RenderError);
}

TEST(AnimationFrames, ReplacesTheExtensionOfTheFilePartAlone) {
    EXPECT_EQ(withExtension("out/fly.ini", ".png"), "out/fly.png");
    EXPECT_EQ(withExtension("fly.ini", ""), "fly");
    EXPECT_EQ(withExtension("fly.tar.gz", ".png"), "fly.tar.png");
    EXPECT_EQ(withExtension("my.dir/fly", ".png"), "my.dir/fly.png");
    EXPECT_EQ(withExtension("", ".png"), ".png");
}

// POV-Ray pads the frame number to the digits of the last frame of the animation.
TEST(AnimationFrames, NamesAFramesPictureAsPovRayDoes) {
    EXPECT_EQ(framePictureName("fly.png", 3, 24), "fly03.png");
    EXPECT_EQ(framePictureName("out/fly.png", 24, 24), "out/fly24.png");
    EXPECT_EQ(framePictureName("fly.png", 2, 3), "fly2.png");
    EXPECT_EQ(framePictureName("fly.png", 7, 120), "fly007.png");
    // With no extension in the file part, the number goes at the end.
    EXPECT_EQ(framePictureName("my.dir/fly", 7, 10), "my.dir/fly07");
}

} // namespace
} // namespace vellomar::render
