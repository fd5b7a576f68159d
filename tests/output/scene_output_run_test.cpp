/*
 * Converts small DXF drawings from start to end and checks the files, warnings, counters and
 * errors that result. The drawings are joined from shared section strings, so leaving one string
 * out gives a drawing without that section. Warnings and errors name DXF lines counted over the
 * joined text, so a line added to a shared section shifts the numbers expected further down. The
 * fixture keeps the options, the state and the recording host, which a test sets up before the run
 * and reads after it.
 */
#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"
#include "foundation/errors.h"
#include "support/run_fixture.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

#include <filesystem>

// The side files through a whole run: how the texture pass, the block pass and the entity loop hand
// the drawing on when a section is missing, and which files each setting writes.
namespace vellomar {
namespace {

using testing::expectFailure;

using testing::dxfText;
using testing::readFile;
using testing::RecordingHost;
using testing::TempDir;
using testing::writeFile;

// The library written when no LAYER table is found. The include lines end in a bare \n and the
// declarations in \r\n; the comparison is byte for byte, so both must stay as they are.
const std::string kGlassLibrary = "#include \"colors.inc\"\n#include \"textures.inc\"\n\r\n"
                                  "#declare GLASS = material {\r\n"
                                  "texture { pigment { color rgbf <0.8, 0.8, 1.0, 0.8> }\r\n"
                                  "finish { specular 1.0 roughness 0.0005 reflection 0.2 }\r\n"
                                  "}\r\n"
                                  "interior { ior 1.5 dispersion 1.2 dispersion_samples 10 }\r\n"
                                  "}\r\n";

const std::string kTables = dxfText({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
                                     "  0", "LAYER", "  2", "WALL", " 70", "0", " 62", "1", "  0", "ENDTAB", "  0",
                                     "ENDSEC"});
// CHAIR is an empty block: nothing stands between BLOCK and ENDBLK, yet it still gets its own file
// and its include in the scene.
const std::string kBlocks = dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CHAIR",
                                     " 70", "0", "  0", "ENDBLK", "  8", "0", "  0", "ENDSEC"});
// One reference to CHAIR on layer WALL at (1, 2, 3). It ends with EOF, so it has to come last when
// sections are joined.
const std::string kEntities = dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "INSERT", "  8", "WALL", "  2",
                                       "CHAIR", " 10", "1", " 20", "2", " 30", "3", "  0", "ENDSEC", "  0", "EOF"});

// A run whose object is named "house", as the window proposes for house.pov, in the basic output.
struct SceneRun : testing::RunFixture {
    // The basic output puts CHAIR.inc beside house.pov, where the tests look for it; the full
    // output would use a folder for block files.
    SceneRun() {
        host.objectName = "house";
        options.basicOutput = true;
    }
};

const std::string kChairScene =
    "#include \"houseT.inc\"\r\n#include \"CHAIR.inc\"\r\n#include \"house.inc\"\r\nobject { house }\n\r\n";

TEST(SceneOutputRun, DrawingWithoutTablesGetsTheGlassLibraryAndKeepsItsBlocks) {
    SceneRun run;
    // The drawing opens with BLOCKS, so the texture pass meets that section while still looking
    // for a LAYER table. It has to stop there without using up the blocks, or the block pass would
    // find no CHAIR.
    run.convert(kBlocks + kEntities);
    EXPECT_EQ(run.file("houseT.inc"), kGlassLibrary);
    EXPECT_TRUE(run.exists("CHAIR.inc"));
    EXPECT_EQ(run.state.blockNames, std::vector<std::string>{"CHAIR"});
    EXPECT_EQ(run.state.objectCount, 1); // the INSERT of the entity loop
    // CHAIR draws nothing, but the basic output gives no warning about that.
    EXPECT_EQ(run.host.warnings, std::vector<std::string>{});
    std::string scene = run.file("house.pov");
    // Compared from the block include on. Layer WALL is used but not declared in this drawing, so
    // what precedes the include is left out of the check.
    EXPECT_EQ(scene.substr(scene.find("#include \"CHAIR.inc\"")),
              "#include \"CHAIR.inc\"\r\n#include \"house.inc\"\r\nobject { house }\n\r\n");
}

// The full output says once of each block that draws nothing that a reference places it.
TEST(SceneOutputRun, AReferenceToABlockThatDrawsNothingIsNamedOnce) {
    testing::RunFixture run;
    // A text label draws nothing (lines would: the scene draws them as tubes where it has no surface).
    const std::string blocks = dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "LINES",
                                        " 70", "0", "  0", "TEXT", "  8", "0", " 10", "0", " 20", "0", "  1", "Door",
                                        "  0", "ENDBLK", "  8", "0", "  0", "ENDSEC"});
    const std::string insert = dxfText({"  0", "INSERT", "  8", "0", "  2", "LINES", " 10", "1", " 20", "2", " 30", "3"});
    run.convert(blocks + dxfText({"  0", "SECTION", "  2", "ENTITIES"}) + insert + insert +
                dxfText({"  0", "ENDSEC", "  0", "EOF"}));
    EXPECT_EQ(run.host.warnings, std::vector<std::string>{"INSERT at DXF line 34 places block \"LINES\", which has no "
                                                          "geometry the converter can draw"});
}

TEST(SceneOutputRun, DrawingWithoutBlocksPassesOverItsBlockReferences) {
    SceneRun run;
    // With no BLOCKS section nothing declares CHAIR, and placing it would make POV-Ray stop at an
    // unknown identifier. The reference is therefore skipped and not counted.
    RunResult result = run.convert(kTables + kEntities);
    EXPECT_EQ(result.status, "Converted 0 3DObject(s).");
    std::vector<std::string> warnings{"INSERT at DXF line 28 passed over: no block file declares \"CHAIR\" before it"};
    EXPECT_EQ(run.host.warnings, warnings);
    // No CHAIR.inc is included, and WALL needs no fallback because the table declares it.
    EXPECT_EQ(run.file("house.pov"), "#include \"houseT.inc\"\r\n#include \"house.inc\"\r\nobject { house }\n\r\n");
    EXPECT_EQ(run.file("houseT.inc"), "#include \"colors.inc\"\n#include \"textures.inc\"\n\r\n"
                                      "#declare WALL = texture {\r\n     pigment { color Red }\r\n}\n\r\n");
}

TEST(SceneOutputRun, SettingsDecideWhichFilesAreWrittenAnew) {
    struct Case {
        const char* what;
        // A pointer to member lets a case name the one option it switches off.
        bool ConversionOptions::*setting;
        bool library, blocks, scene;
    } cases[] = {
        {"texture library kept: the block pass reads the drawing from its start", &ConversionOptions::newTextureFile,
         false, true, true},
        {"block files kept", &ConversionOptions::newBlockFiles, true, false, true},
    };
    for (const Case& c : cases) {
        SceneRun run;
        // The .* operator binds more loosely than the dot, so this clears the option that
        // c.setting points to.
        run.options.*c.setting = false;
        // Both files exist beforehand, so a kept file can be told from a rewritten one by its
        // text, and a rewritten one also by its .bak copy.
        writeFile(run.dir.file("houseT.inc"), "old library");
        writeFile(run.dir.file("CHAIR.inc"), "old chair");
        run.convert(kTables + kBlocks + kEntities);
        EXPECT_EQ(run.file("houseT.inc") != "old library", c.library) << c.what;
        EXPECT_EQ(run.file("CHAIR.inc") != "old chair", c.blocks) << c.what;
        // The block names must be collected even when the block files are kept, since the scene
        // includes those files by name.
        EXPECT_EQ(run.state.blockNames, std::vector<std::string>{"CHAIR"}) << c.what;
        EXPECT_EQ(run.exists("houseT.inc.bak"), c.library) << c.what;
        EXPECT_EQ(run.exists("CHAIR.inc.bak"), c.blocks) << c.what;
        std::string scene = run.file("house.pov");
        if (c.setting == &ConversionOptions::newBlockFiles) {
            EXPECT_EQ(scene, kChairScene);
        } else { // the library that stays may not declare the layers: each gets a guarded fallback
            EXPECT_NE(scene.find("#ifndef (WALL) #declare WALL = texture"), std::string::npos) << scene;
        }
    }
}

TEST(SceneOutputRun, LayersMissingFromTheTableGetFallbacksInTheScene) {
    SceneRun run;
    // Builds a unit square in the plane z = 0 on the given layer.
    auto face = [](const char* layer) {
        return dxfText({"  0", "3DFACE", "  8", layer, " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0",
                        " 31", "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0"});
    };
    // The table declares WALL alone. ROOF is used twice but gets one fallback, GLASS gets its
    // material, and layer "0" gets none in the basic output.
    run.convert(kTables + kBlocks + dxfText({"  0", "SECTION", "  2", "ENTITIES"}) + face("WALL") + face("ROOF") +
                face("0") + face("GLASS") + face("ROOF") + dxfText({"  0", "ENDSEC", "  0", "EOF"}));
    EXPECT_EQ(run.state.faceCount, 5);
    std::string scene = run.file("house.pov");
    // Taking the text before the first block include also proves that the fallbacks precede the
    // block files. They come in order of first use, ROOF before GLASS.
    EXPECT_EQ(scene.substr(0, scene.find("#include \"CHAIR.inc\"")),
              "#include \"houseT.inc\"\r\n"
              "#ifndef (ROOF) #declare ROOF = texture { pigment { color rgb 1 } } #end\r\n"
              "#ifndef (GLASS)\r\n"
              "#declare GLASS = material {\r\n"
              "texture { pigment { color rgbf <0.8, 0.8, 1.0, 0.8> }\r\n"
              "finish { specular 1.0 roughness 0.0005 reflection 0.2 }\r\n"
              "}\r\n"
              "interior { ior 1.5 dispersion 1.2 dispersion_samples 10 }\r\n"
              "}\r\n"
              "#end\r\n");
}

TEST(SceneOutputRun, BlockFileOnlyWritesNoScene) {
    SceneRun run;
    run.options.blockFileOnly = true;
    // The setting leaves out house.pov alone: the block file and the object's include house.inc
    // are still written.
    run.convert(kTables + kBlocks + kEntities);
    EXPECT_TRUE(run.exists("CHAIR.inc"));
    EXPECT_TRUE(run.exists("house.inc"));
    EXPECT_FALSE(run.exists("house.pov"));
}

TEST(SceneOutputRun, BadInputAndUnusableFilesEndTheRunWithAClearError) {
    struct Case {
        const char* what;
        std::string dxf;
        std::string scene; // relative to the folder
        ErrorKind kind;
        std::string message;
    } cases[] = {
        {"BLOCKS without ENDSEC",
         kTables + dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0",
                            "  0", "ENDBLK", "  8", "0"}) +
             kEntities,
         "house.pov", ErrorKind::InputPastEnd,
         "the BLOCKS section has no ENDSEC: section ENTITIES begins inside it (at DXF line 40)"},
        {"block without ENDBLK",
         kTables + dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0",
                            "  0", "ENDSEC"}) +
             kEntities,
         "house.pov", ErrorKind::InputPastEnd, "block \"CHAIR\" has no ENDBLK (ENDSEC at DXF line 36)"},
        {"block name reaching outside the folder",
         dxfText({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  2", "../CHAIR", " 70", "0", "  0",
                  "ENDBLK", "  0", "ENDSEC"}) +
             kEntities,
         "house.pov", ErrorKind::BadInput,
         "block \"../CHAIR\" cannot be written: its name is no plain file name in the scene's folder (BLOCK at DXF line 6)"},
        {"scene in a folder that does not exist", kTables + kBlocks + kEntities, "missing/house.pov",
         ErrorKind::FileError, "/missing does not exist"},
    };
    for (const Case& c : cases) {
        SceneRun run;
        run.host.outputPath = run.dir.file(c.scene);
        expectFailure([&] { run.convert(c.dxf); }, {c.kind, "", "", 0, c.message}, c.what);
    }
}

TEST(SceneOutputRun, AnUnreadableDrawingIsAFileError) {
    SceneRun run;
    // A directory in the drawing's place fails to read whatever rights the user has. The run is
    // started by path here, because convert() takes DXF text.
    std::filesystem::create_directory(run.dir.file("house.dxf"));
    expectFailure([&] { runConversion(run.dir.file("house.dxf"), run.options, run.state, run.host); },
                  {ErrorKind::FileError, "", "", 0, "cannot read " + run.dir.file("house.dxf")});
}

} // namespace
} // namespace vellomar
