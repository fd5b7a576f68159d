/*
 * Writes the main scene file from a hand-filled conversion state and compares its bytes with the
 * expected text. The state supplies the block names and the photon and camera flags, the path
 * supplies the include names, and a separate list names the layers that need a fallback. The
 * writer puts its text into an OutputSet, which the tests commit before they read the file back.
 */
#include "foundation/output_set.h"
#include "output/scene_file.h"
#include "output/scene_files.h"
#include "run/conversion_state.h"
#include "foundation/errors.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The order matters because POV-Ray reads from the top: the texture library comes first, then
// layer fallbacks, block files and the object's include, and after them the line that places the
// object.
TEST(SceneFile, IncludesLibraryBlocksAndObjectThenPlacesTheObject) {
    struct Case {
        const char* what;
        // True places the block files beside the scene (CHAIR.inc), false in a folder named after
        // it (house-blocks/CHAIR.inc).
        bool basic;
        std::vector<std::string> blocks;
        bool photons;
        bool camera;
        // Names just the object: "my house" gives object { V_my_20house }, while the includes
        // still follow the path house.pov.
        const char* objectName;
        // These are declared behind an #ifndef guard, so a declaration in the library wins. GLASS
        // needs a whole material; the other layers get a plain white texture.
        std::vector<std::string> fallbacks;
        std::string expected;
    } cases[] = {
        {"nothing but the object", false, {}, false, false, "house", {},
         "#include \"houseT.inc\"\r\n#include \"house.inc\"\r\nobject { house }\n\r\n"},
        {"blocks in section order", true, {"CHAIR", "TABLE"}, false, false, "house", {},
         "#include \"houseT.inc\"\r\n#include \"CHAIR.inc\"\r\n#include \"TABLE.inc\"\r\n#include \"house.inc\"\r\n"
         "object { house }\n\r\n"},
        {"blocks in the scene's block folder", false, {"CHAIR", "TABLE"}, false, false, "house", {},
         "#include \"houseT.inc\"\r\n#include \"house-blocks/CHAIR.inc\"\r\n#include \"house-blocks/TABLE.inc\"\r\n"
         "#include \"house.inc\"\r\nobject { house }\n\r\n"},
        {"photons and camera", false, {}, true, true, "house", {},
         "#include \"houseT.inc\"\r\n#include \"house.inc\"\r\n"
         "global_settings { photons { gather 20, 100 radius 0.2, 2, 0.2 autostop 45 } }\r\n"
         "object { house }\n\r\ncamera { RayXCam }\r\n"},
        {"awkward names", true, {"My Block", "*U2", "say \"hi\""}, false, false, "my house", {},
         "#include \"houseT.inc\"\r\n#include \"My Block.inc\"\r\n#include \"V__2AU2.inc\"\r\n"
         "#include \"V_say_20_22hi_22.inc\"\r\n#include \"house.inc\"\r\nobject { V_my_20house }\n\r\n"},
        {"layers the library may not declare", true, {"CHAIR"}, false, false, "house", {"m_rifle", "1", "GLASS"},
         "#include \"houseT.inc\"\r\n"
         "#ifndef (m_rifle) #declare m_rifle = texture { pigment { color rgb 1 } } #end\r\n"
         "#ifndef (V_1) #declare V_1 = texture { pigment { color rgb 1 } } #end\r\n"
         "#ifndef (GLASS)\r\n"
         "#declare GLASS = material {\r\n"
         "texture { pigment { color rgbf <0.8, 0.8, 1.0, 0.8> }\r\n"
         "finish { specular 1.0 roughness 0.0005 reflection 0.2 }\r\n"
         "}\r\n"
         "interior { ior 1.5 dispersion 1.2 dispersion_samples 10 }\r\n"
         "}\r\n"
         "#end\r\n"
         "#include \"CHAIR.inc\"\r\n#include \"house.inc\"\r\nobject { house }\n\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ConversionState state;
        state.blockNames = c.blocks;
        state.photonsUsed = c.photons;
        state.cameraDeclared = c.camera;
        OutputSet outputs;
        writeSceneFile(outputs, SceneFiles(dir.file("house.pov"), c.basic), c.objectName, state, c.fallbacks);
        outputs.commit();
        EXPECT_EQ(readFile(dir.file("house.pov")), c.expected) << c.what;
    }
}

TEST(SceneFile, IncludeNamesAreEscapedAndBare) {
    TempDir dir;
    ConversionState state;
    OutputSet outputs;
    // The include strings leave out the folder and escape the quote, while the file on disk keeps
    // its unescaped name.
    writeSceneFile(outputs, SceneFiles(dir.file("a\"b.pov"), false), "a", state);
    outputs.commit();
    EXPECT_EQ(readFile(dir.file("a\"b.pov")), "#include \"a\\\"bT.inc\"\r\n#include \"a\\\"b.inc\"\r\nobject { a }\n\r\n");
}

TEST(SceneFile, AFallbackLayerNamedLikeABlockIsBadInput) {
    TempDir dir;
    ConversionState state;
    // DOOR is both a block and a fallback layer here. One identifier cannot stand for an object
    // and a texture, so the write has to throw.
    state.blockNames = {"CHAIR", "DOOR"};
    OutputSet outputs;
    EXPECT_THROW(writeSceneFile(outputs, SceneFiles(dir.file("house.pov"), false), "house", state, {"WALL", "DOOR"}), ConversionError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("house.pov")));
}

TEST(SceneFile, MovesAnEarlierSceneToItsBackup) {
    TempDir dir;
    writeFile(dir.file("house.pov"), "old scene");
    OutputSet outputs;
    writeSceneFile(outputs, SceneFiles(dir.file("house.pov"), false), "house", ConversionState{});
    outputs.commit();
    EXPECT_EQ(readFile(dir.file("house.pov.bak")), "old scene");
}

} // namespace
} // namespace vellomar
