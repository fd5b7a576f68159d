/*
 * Checks what the output folder holds after a conversion fails, is limited to block files, or
 * meets a lock held by another. The drawings are built as DXF text from one face, one block and a
 * camera path, then varied by extra blocks, extra entities or a missing end. The failure tests
 * first put a known state in the folder, then convert and compare the error, the folder's content
 * or both. The lock tests hold the scene's lock themselves, first for the whole attempt and then
 * only for its start.
 */
#include "foundation/errors.h"
#include "foundation/output_lock.h"
#include "output/camera_drawings.h"
#include "support/expect_failure.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

namespace vellomar {
namespace {

using testing::expectFailure;
using testing::kindNamed;
using testing::Lines;
using testing::operator+;
using testing::pathPolyline;
using testing::readFile;
using testing::RunFixture;
using testing::writeFile;

// Every file of the run's folder with its content, the drawing left out.
// The scene's folder and its block folder.
std::map<std::string, std::string> folderContent(const RunFixture& run) {
    auto content = testing::folderContent(run.dir.path());
    // The drawing is the input, which differs between the runs compared, so it would show up as a
    // change that no output file had.
    content.erase("house.dxf");
    // The prefix keeps a block file apart from a file of the same name beside the scene.
    for (const auto& [name, file] : testing::folderContent(run.dir.path() / "house-blocks"))
        content["house-blocks/" + name] = file;
    return content;
}

// Group codes and values alternate. The first four strings are the entity type and its layer; a
// test below replaces exactly these and keeps the corners, so their place matters.
const Lines kFace{"  0", "3DFACE", "  8", "WALL", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0",
                  " 31", "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0"};

// The name goes into the text unchecked, which lets a test pass one such as "../evil". Without
// entities the block is empty but properly closed by ENDBLK.
std::string blockDefinition(std::string_view name, const Lines& entities = {}) {
    Lines lines{"  0", "BLOCK", "  8", "0", "  2", std::string(name), " 70", "0", " 10", "0", " 20", "0", " 30", "0"};
    lines.insert(lines.end(), entities.begin(), entities.end());
    lines.insert(lines.end(), {"  0", "ENDBLK", "  8", "0"});
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A drawing that gives every kind of output file: library, block file, include, path file,
// animation settings and scene. `blocks` and `entities` are added after its own.
std::string fullDrawing(const std::string& blocks = {}, const Lines& entities = {}, bool complete = true) {
    Lines own = kFace + Lines{"  0", "INSERT", "  8", "WALL", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "0"} +
                pathPolyline("cpath", "2", {{"0", "0", "1"}, {"1", "0", "1"}}) + entities;
    // WALL is the one layer declared here. `blocks` lands after CHAIR and still inside the BLOCKS
    // section, so a block left open there runs into ENDSEC.
    std::string text = testing::dxfText({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  0",
                                         "LAYER", "  2", "WALL", " 70", "0", " 62", "1", "  0", "ENDTAB", "  0",
                                         "ENDSEC", "  0", "SECTION", "  2", "BLOCKS"}) +
                       blockDefinition("CHAIR", kFace) + blocks + testing::dxfText({"  0", "ENDSEC", "  0", "SECTION",
                                                                                    "  2", "ENTITIES"});
    for (const std::string& line : own) text += line + "\r\n";
    // When left out, the text stops after the last whole entity, with neither ENDSEC nor EOF.
    if (complete) text += testing::dxfText({"  0", "ENDSEC", "  0", "EOF"});
    return text;
}

TEST(FailedRun, ChangesNothingOfAnEarlierConversionAndKeepsItsBackups) {
    // Skips the type and the WALL layer of kFace and puts the same corners on DOOR, which the
    // layer table does not declare.
    const Lines onUndeclaredLayer = Lines{"  0", "3DFACE", "  8", "DOOR"} + Lines(kFace.begin() + 4, kFace.end());
    const struct {
        const char* what;
        std::string dxf;
    } cases[] = {
        {"a polyline without SEQEND among the entities", fullDrawing({}, {"  0", "POLYLINE", "  8", "0", " 70", "64"})},
        {"a block name that leaves the folder", fullDrawing(blockDefinition("../evil"))},
        {"a block without ENDBLK", fullDrawing(testing::dxfText({"  0", "BLOCK", "  8", "0", "  2", "TABLE"}))},
        {"a drawing cut off among its entities", fullDrawing({}, {}, false)},
        // found only when the scene file is written, the last step
        {"a block named like a layer the library lacks", fullDrawing(blockDefinition("DOOR"), onUndeclaredLayer)},
    };
    for (const auto& c : cases) {
        RunFixture run;
        ASSERT_TRUE(run.convert(fullDrawing()).completed);
        ASSERT_TRUE(run.convert(fullDrawing()).completed); // now every file has a backup too
        const auto good = folderContent(run);
        // Guards the comparison below: had the good runs written too little, an unchanged folder
        // would prove little.
        ASSERT_EQ(good.size(), 13u) << c.what;
        // The second attempt starts from what the first failure left, and a leftover lock or
        // temporary file in these folders would already break the comparison.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THROW(run.convert(c.dxf), ConversionError) << c.what;
            EXPECT_EQ(folderContent(run), good) << c.what << ", attempt " << attempt + 1;
        }
    }
}

// The scene and the block files include the texture library and the block files: one that is to
// be kept must be there, or the scene would not parse.
TEST(FailedRun, AFileToKeepThatIsMissingEndsTheRun) {
    const struct {
        const char* what;
        bool ConversionOptions::*setting;
        const char* present; // the file the earlier run left, or nullptr
        std::string message;
    } cases[] = {
        {"no library", &ConversionOptions::newTextureFile, "house-blocks/CHAIR.inc",
         "Bad input: the texture library @houseT.inc is to be kept but does not exist: let the conversion write a new "
         "one"},
        {"no block file", &ConversionOptions::newBlockFiles, "houseT.inc",
         "Bad input: the block file @house-blocks/CHAIR.inc of block \"CHAIR\" is to be kept but does not exist: let the conversion "
         "write new block files (BLOCK at DXF line "},
    };
    for (const auto& c : cases) {
        RunFixture run;
        // Turns off just the option the case points to; the other keeps the fixture's value, so a
        // single file is expected to exist beforehand.
        run.options.*c.setting = false;
        // Made in both cases, so in the second one the folder is there and only CHAIR.inc is
        // missing.
        std::filesystem::create_directory(run.dir.path() / "house-blocks");
        writeFile(run.dir.file(c.present), "earlier");
        std::string message = c.message;
        // The folder is known only at run time, so '@' marks its place: with /tmp/x, "@houseT.inc"
        // becomes "/tmp/x/houseT.inc". Each message needs its '@', since replace throws when find
        // returns npos.
        message.replace(message.find('@'), 1, run.dir.path().string() + "/");
        expectFailure([&] { run.convert(fullDrawing()); }, {kindNamed(message), "", "", 0, message}, c.what);
        EXPECT_FALSE(run.exists("house.pov")) << c.what;
    }
    // Without a scene and without blocks the library is not needed.
    RunFixture blocksOnly;
    blocksOnly.options.newTextureFile = false;
    blocksOnly.options.blockFileOnly = true;
    EXPECT_TRUE(blocksOnly.convert(testing::drawing({})).completed);
}

TEST(FailedRun, BlockFilesOnlyLeavesAnExistingSceneWhereItIs) {
    RunFixture run;
    writeFile(run.dir.file("house.pov"), "earlier scene");
    run.options.blockFileOnly = true;
    ASSERT_TRUE(run.convert(fullDrawing()).completed);
    EXPECT_EQ(run.file("house.pov"), "earlier scene");
    // A backup would mean the scene had been moved aside, even if its content was put back.
    EXPECT_FALSE(run.exists("house.pov.bak"));
    EXPECT_TRUE(run.exists("house-blocks/CHAIR.inc"));
}

TEST(FailedRun, ARunWaitsForAnotherOnTheSameSceneOrStopsSayingWhy) {
    RunFixture run;
    ASSERT_TRUE(run.convert(fullDrawing()).completed);
    const auto good = folderContent(run);
    {
        // Held until the end of this block, so the conversion cannot get the lock however long it
        // waits.
        OutputLock other(lockPathFor(run.dir.file("house.pov")));
        expectFailure([&] { run.convert(fullDrawing()); },
                      {ErrorKind::FileError, "", "", 0,
                       "another conversion is writing the same scene files (house.pov in " +
                           run.dir.path().string() + "/); try again when it has finished"});
        auto during = folderContent(run);
        // This lock file belongs to `other`, which still holds it; everything else must be as
        // before.
        during.erase("house.pov.lock");
        EXPECT_EQ(during, good);
    }
    // On the heap so that the thread can release it by reset while this thread is inside convert.
    auto other = std::make_unique<OutputLock>(lockPathFor(run.dir.file("house.pov")));
    std::thread finishing([&] {
        // Gives the conversion time to meet the held lock; it must then wait for the release
        // instead of failing at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.reset();
    });
    EXPECT_TRUE(run.convert(fullDrawing()).completed);
    // The thread refers to `other` by reference, so it has to end before that goes out of scope;
    // destroying a thread not yet joined would also end the program.
    finishing.join();
    EXPECT_FALSE(run.exists("house.pov.lock"));
}

} // namespace
} // namespace vellomar
