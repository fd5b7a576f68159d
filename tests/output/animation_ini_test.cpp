/*
 * Tests the POV-Ray settings file written beside an animated scene: its text, its name, when a
 * conversion writes it and what becomes of an earlier one. The first two tests call
 * writeAnimationIni directly with a state given just a frame count, and commit the output set
 * before they look in the folder. The others convert whole small drawings through RunFixture,
 * where the path polylines decide whether the file appears.
 */
#include "foundation/output_set.h"
#include "output/animation_ini.h"
#include "output/scene_files.h"

#include "output/camera_drawings.h"
#include "run/conversion_state.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

using testing::RunFixture;
using testing::drawing;
using testing::pathPolyline;
using testing::Point;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The text is compared exactly, with its mix of bare line feeds and CR LF pairs. The frame count
// goes into Final_Frame as it is, even -3, while the clock runs from 0 to 1 in all five rows.
TEST(AnimationIni, NamesTheSceneAndRunsTheClockOverTheFrames) {
    const struct {
        const char* scene;
        int frames;
        const char* ini;
        const char* expected;
    } cases[] = {
        {"house.pov", 48, "house.ini",
         "Input_File_Name=house.pov\n\r\n"
         "Initial_Frame = 1\nFinal_Frame = 48\nInitial_Clock = 0\nFinal_Clock = 1\r\n"},
        {"my house.pov", -3, "my house.ini",
         "Input_File_Name=my house.pov\n\r\n"
         "Initial_Frame = 1\nFinal_Frame = -3\nInitial_Clock = 0\nFinal_Clock = 1\r\n"},
        // Settings files end a value at ";": the name is quoted.
        {"a;b.pov", 2, "a;b.ini",
         "Input_File_Name=\"a;b.pov\"\n\r\n"
         "Initial_Frame = 1\nFinal_Frame = 2\nInitial_Clock = 0\nFinal_Clock = 1\r\n"},
        // A name with a double quote goes in single ones, which POV-Ray reads too.
        {"say \"hi\".pov", 2, "say \"hi\".ini",
         "Input_File_Name='say \"hi\".pov'\n\r\n"
         "Initial_Frame = 1\nFinal_Frame = 2\nInitial_Clock = 0\nFinal_Clock = 1\r\n"},
        // The scene's own name, whatever the case of its extension.
        {"House.POV", 5, "House.ini",
         "Input_File_Name=House.POV\n\r\n"
         "Initial_Frame = 1\nFinal_Frame = 5\nInitial_Clock = 0\nFinal_Clock = 1\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ConversionState state;
        // The cast keeps 16 bits, so a row's count must lie in -32768..32767 to reach the file
        // unchanged.
        state.frameCount = static_cast<int16_t>(c.frames);
        OutputSet outputs;
        writeAnimationIni(outputs, SceneFiles(dir.file(c.scene), false), state);
        outputs.commit();
        EXPECT_EQ(readFile(dir.file(c.ini)), c.expected) << c.scene;
    }
}

TEST(AnimationIni, MovesAnEarlierFileToItsBackup) {
    TempDir dir;
    writeFile(dir.file("house.ini"), "old settings");
    ConversionState state;
    state.frameCount = 2;
    OutputSet outputs;
    writeAnimationIni(outputs, SceneFiles(dir.file("house.pov"), false), state);
    outputs.commit();
    EXPECT_EQ(readFile(dir.file("house.ini.bak")), "old settings");
}

// Point by point, kTargets stands 5 away from these in y, so a camera on one path and its target
// on the other do not meet, which a conversion would refuse.
const std::vector<Point> kPoints{{"0", "0", "1"}, {"1", "0", "1"}, {"2", "0", "1"}};
const std::vector<Point> kTargets{{"0", "5", "1"}, {"1", "5", "1"}, {"2", "5", "1"}};

// A camera path or a target path is enough for the file; a sky-vector path is not. With 24 and 30
// frames, the polyline that comes second in the drawing sets Final_Frame to 30.
TEST(AnimationIni, WrittenForCameraAndTargetPathsOnly) {
    const struct {
        const char* name;
        // This owns its text because drawing() returns a temporary string, to which a plain
        // pointer would dangle.
        std::string dxf;
        const char* finalFrame; // nullptr: no settings file
    } cases[] = {
        {"camera path", drawing({pathPolyline("cpath", "3", kPoints)}), "Final_Frame = 3\n"},
        {"target path alone", drawing({pathPolyline("tpath", "3", kPoints)}), "Final_Frame = 3\n"},
        {"the later path gives the frames",
         drawing({pathPolyline("cpath", "24", kPoints), pathPolyline("tpath", "30", kTargets)}), "Final_Frame = 30\n"},
        {"sky-vector path alone", drawing({pathPolyline("svpath", "3", kPoints)}), nullptr},
    };
    for (const auto& c : cases) {
        RunFixture run;
        run.convert(c.dxf);
        if (c.finalFrame) {
            // A missing file ends the test here, before the next line tries to read it.
            ASSERT_TRUE(run.exists("house.ini")) << c.name;
            EXPECT_NE(run.file("house.ini").find(c.finalFrame), std::string::npos) << c.name;
        } else {
            EXPECT_FALSE(run.exists("house.ini")) << c.name;
        }
    }
}

TEST(AnimationIni, WrittenAlsoWhenOnlyBlockFilesAre) {
    RunFixture run;
    run.options.blockFileOnly = true;
    run.convert(drawing({pathPolyline("cpath", "3", kPoints)}));
    EXPECT_TRUE(run.exists("house.ini"));
}

// A drawing without the animation of an earlier result: the earlier settings and path files, which
// --frames would render as a stale animation, go to their backups like every replaced file.
TEST(AnimationIni, AnEarlierAnimationsFilesGoToTheirBackups) {
    RunFixture run;
    ASSERT_TRUE(run.convert(drawing({pathPolyline("cpath", "3", kPoints), pathPolyline("tpath", "3", kTargets)})).completed);
    // Both texts are taken before the second conversion, which uses the same folder and scene name
    // and moves these files away.
    const std::string settings = run.file("house.ini"), camera = run.file("housec.path");
    RunResult still = run.convert(drawing({}));
    ASSERT_TRUE(still.completed);
    EXPECT_EQ(still.animationSettings, "");
    for (const char* file : {"house.ini", "housec.path", "houset.path"}) EXPECT_FALSE(run.exists(file)) << file;
    EXPECT_EQ(run.file("house.ini.bak"), settings);
    EXPECT_EQ(run.file("housec.path.bak"), camera);
    EXPECT_TRUE(run.exists("houset.path.bak"));
}

} // namespace
} // namespace vellomar
