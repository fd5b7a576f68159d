/*
 * Checks that an OutputLock keeps others off a scene's lock file from its construction to its
 * destruction, and that the file is gone afterwards. Only a living lock counts, not the mere
 * presence of the file, and a symbolic link in its place is an error.
 */
#include "foundation/errors.h"
#include "foundation/output_lock.h"
#include "support/expect_failure.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar {
namespace {

using testing::expectFailure;
using testing::TempDir;

TEST(OutputLock, IsHeldForItsLifetimeAndLeavesNoFile) {
    TempDir dir;
    const std::string path = lockPathFor(dir.file("house.pov"));
    EXPECT_EQ(path, dir.file("house.pov.lock"));
    {
        OutputLock lock(path);
        EXPECT_TRUE(std::filesystem::exists(path));
        // The second lock is refused although it is in the same process: the lock belongs to the
        // object, not to the program.
        expectFailure([&] { OutputLock second(path, std::chrono::milliseconds(50)); },
                      {ErrorKind::FileError, "another conversion is writing the same scene files (it holds " + path +
                                                 "); try again when it has finished"});
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // A lock file that a run which died left behind holds no lock: it is taken.
    testing::writeFile(path, "");
    OutputLock stale(path, std::chrono::milliseconds(50));
}

TEST(OutputLock, APlantedLinkIsNotFollowed) {
    TempDir dir, outside;
    const std::string path = lockPathFor(dir.file("house.pov"));
    // The link's target does not exist, so an open that followed the link would create it in the
    // other folder.
    std::filesystem::create_symlink(outside.file("created"), path);
    expectFailure([&] { OutputLock lock(path); }, {ErrorKind::FileError, "", "", 0, "cannot create " + path + ": "});
    EXPECT_FALSE(std::filesystem::exists(outside.file("created")));
}

} // namespace
} // namespace vellomar
