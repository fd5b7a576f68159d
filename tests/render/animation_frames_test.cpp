/*
 * Checks how a POV-Ray settings file becomes a frame range, a scene path, clock values and
 * command-line options, and how picture names are built from them. The reading tests write each
 * settings text to a real file in a temporary folder and compare what the readers return. The
 * naming tests work on strings alone and touch no files.
 */
#include "render/animation_frames.h"
#include "render/render_error.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vellomar::render {
namespace {

using testing::TempDir;
using testing::writeFile;

TEST(AnimationFrames, ReadsTheFramesOfTheSettingsFile) {
    const struct {
        // Key case, spaces around the equals sign and LF or CRLF endings must not matter. A
        // missing first or last frame counts as 1, so "Final_Frame = 3" alone gives 1 to 3.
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

// The scene named as POV-Ray reads the name (quoted, or up to a comment), in the settings file's
// folder; the clock as written.
TEST(AnimationFrames, ReadsTheSceneAndTheClock) {
    const struct {
        // Inside quotes a semicolon belongs to the name, and an apostrophe within single quotes
        // does not end it: 'it's "q".pov' yields it's "q".pov.
        const char* settings;
        const char* scene;
        double start, end;
    } cases[] = {
        {"Input_File_Name=house.pov\n\r\nInitial_Frame = 1\nFinal_Frame = 24\nInitial_Clock = 0\nFinal_Clock = 1\r\n",
         "house.pov", 0, 1},
        {"Input_File_Name = my house.pov ; a comment\r\nInitial_Clock=0.5\r\nfinal_clock=2.25\r\n", "my house.pov",
         0.5, 2.25},
        {"Input_File_Name=\"a;b.pov\"\n", "a;b.pov", 0, 1},
        {"Input_File_Name='say \"hi\".pov'\n", "say \"hi\".pov", 0, 1},
        {"Input_File_Name='it's \"q\".pov'\n", "it's \"q\".pov", 0, 1},
        {"Final_Frame = 3\n", "", 0, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir.file("house.ini"), c.settings);
        Animation animation = readAnimation(dir.file("house.ini"));
        // With no scene named, the result must stay empty, not become the bare folder path.
        EXPECT_EQ(animation.scene, *c.scene ? dir.file(c.scene) : "") << c.settings;
        // Exact comparison works because 0, 0.5, 1 and 2.25 have exact binary forms.
        EXPECT_EQ(animation.clockStart, c.start) << c.settings;
        EXPECT_EQ(animation.clockEnd, c.end) << c.settings;
    }
    Animation animation;
    // clockStart is left at its default, which the expected "+KI0" pins to 0.
    animation.frames = {1, 24};
    animation.clockEnd = 0.5;
    EXPECT_EQ(animationOptions(animation), (std::vector<std::string>{"+KFI1", "+KFF24", "+KI0", "+KF0.5"}));
}

TEST(AnimationFrames, ReplacesTheExtensionOfTheFilePartAlone) {
    EXPECT_EQ(withExtension("out/fly.ini", ".png"), "out/fly.png");
    EXPECT_EQ(withExtension("fly.ini", ""), "fly");
    EXPECT_EQ(withExtension("fly.tar.gz", ".png"), "fly.tar.png");
    // The dot belongs to the folder, so the extension is appended.
    EXPECT_EQ(withExtension("my.dir/fly", ".png"), "my.dir/fly.png");
    EXPECT_EQ(withExtension("", ".png"), ".png");
}

// POV-Ray pads the frame number to the digits of the last frame of the animation.
TEST(AnimationFrames, NamesAFramesPictureAsPovRayDoes) {
    EXPECT_EQ(framePictureName("fly.png", 3, 24), "fly03.png");
    EXPECT_EQ(framePictureName("out/fly.png", 24, 24), "out/fly24.png");
    EXPECT_EQ(framePictureName("fly.png", 2, 3), "fly2.png");
    EXPECT_EQ(framePictureName("fly.png", 7, 120), "fly007.png");
    // Without an extension the number goes at the very end; 10 has two digits, so 7 becomes 07.
    EXPECT_EQ(framePictureName("my.dir/fly", 7, 10), "my.dir/fly07");
}

} // namespace
} // namespace vellomar::render
