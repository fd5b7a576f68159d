#include "foundation/errors.h"
#include "output/block_file_name.h"
#include "output/pov_identifier.h"
#include "output/scene_files.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

using testing::expectFailure;

TEST(BlockFileName, PlainNamesAreKeptAndOthersUseTheIdentifier) {
    struct Case {
        const char* block;
        const char* file;
    } cases[] = {
        {"CHAIR", "CHAIR.inc"},
        {"My Block", "My Block.inc"},
        {"$Model_Space", "$Model_Space.inc"},
        {"box", "box.inc"},
        {".hidden", ".hidden.inc"},
        {"*U2", "V__2AU2.inc"}, // anonymous: "*" is no file-name character everywhere
        {"a:b", "V_a_3Ab.inc"},
        {"T\xC3\xBCr", "V_T_C3_BCr.inc"}, // POV-Ray cannot open a file named with non-ASCII bytes
    };
    for (const Case& c : cases) EXPECT_EQ(blockFileName(c.block, SceneFiles("/scenes/house.pov", false)), c.file) << c.block;
}

// A block file must neither replace one of the scene's own files nor stand in for an include file
// of POV-Ray's that the texture library includes.
TEST(BlockFileName, NamesOfTheScenesFilesGoToTheSecondIdentifier) {
    struct Case {
        const char* block;
        const char* scene;
        const char* file;
    } cases[] = {
        {"s", "/x/s.pov", "V_s_B.inc"},
        {"sT", "/x/s.pov", "V_sT_B.inc"},
        {"S", "/x/s.pov", "V_S_B.inc"},
        {"s.pov", "/x/s.pov.inc", "V_s_2Epov_B.inc"},
        {"colors", "/x/s.pov", "V_colors_B.inc"},
        {"Textures", "/x/s.pov", "V_Textures_B.inc"},
        {"finish", "/x/s.pov", "V_finish_B.inc"},
        {"s", "/x/house.pov", "s.inc"},
        {"houseT2", "/x/house.pov", "houseT2.inc"},
    };
    for (const Case& c : cases) EXPECT_EQ(blockFileName(c.block, SceneFiles(c.scene, false)), c.file) << c.block << " " << c.scene;
    const std::string longName(300, 'L');
    EXPECT_EQ(blockFileName(longName, SceneFiles("/x/s.pov", false)), povIdentifier(longName) + ".inc");
}

// A name with its extension and its backup's ".bak" must fit the 255 bytes of a file name; a
// longer one is written in its short escaped form, whatever it holds.
TEST(BlockFileName, LongNamesLeaveRoomForTheBackup) {
    const SceneFiles files("/x/s.pov", true);
    for (size_t length : {247, 248, 252, 255, 400}) {
        const std::string name(length, 'B');
        const std::string file = blockFileName(name, files);
        EXPECT_LE(file.size() + 4, 255u) << length;
        EXPECT_EQ(file, length <= 247 ? name + ".inc" : escapedPovName(name, 247) + ".inc") << length;
        EXPECT_EQ(file.size(), length <= 247 ? length + 4 : 88) << length;
    }
}

TEST(BlockFileName, NamesThatLeaveTheFolderAreBadInputNamingTheBlock) {
    struct Case {
        const char* block;
        const char* quoted;
    } cases[] = {
        {"", "\"\""},
        {"../CHAIR", "\"../CHAIR\""},
        {"..", "\"..\""},
        {"a..b", "\"a..b\""},
        {"sub/CHAIR", "\"sub/CHAIR\""},
        {"C:\\CHAIR", "\"C:\\CHAIR\""},
        {"/etc/passwd", "\"/etc/passwd\""},
        {"tab\there", "\"tab\\x09here\""},
        {"del\x7f", "\"del\\x7F\""},
    };
    for (const Case& c : cases) {
        expectFailure([&] { blockFileName(c.block, SceneFiles("house.pov", false)); },
                      {ErrorKind::BadInput, std::string("block ") + c.quoted +
                                                " cannot be written: its name is no plain file name in the scene's folder"},
                      c.block);
    }
}

} // namespace
} // namespace vellomar
