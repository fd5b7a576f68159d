#include "output/block_file_name.h"
#include "foundation/errors.h"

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
    for (const Case& c : cases) EXPECT_EQ(blockFileName(c.block), c.file) << c.block;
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
        expectFailure([&] { blockFileName(c.block); },
                      {ErrorKind::BadInput, std::string("block ") + c.quoted +
                                                " cannot be written: its name is no plain file name in the scene's folder"},
                      c.block);
    }
}

} // namespace
} // namespace vellomar
