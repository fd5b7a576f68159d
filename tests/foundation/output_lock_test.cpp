/*
 * Takes locks on real files in temporary folders and checks who is refused, what is left on disk
 * and what the user is told. A lock creates its file when it is constructed and removes it at the
 * end of its scope, so the inner blocks in these tests mark the moment of release. Text found in
 * an old lock file is offered through leftover() before clear() and note() put new lines in its
 * place.
 */
#include "foundation/errors.h"
#include "foundation/output_lock.h"
#include "support/expect_failure.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vellomar {
namespace {

using testing::expectFailure;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

TEST(OutputLock, IsHeldForItsLifetimeAndLeavesNoFile) {
    TempDir dir;
    const std::string path = lockPathFor(dir.file("house.pov"));
    EXPECT_EQ(path, dir.file("house.pov.lock"));
    {
        OutputLock lock(path);
        EXPECT_TRUE(std::filesystem::exists(path));
        // Both locks belong to one process here, so the refusal has to hold between two objects of
        // the same program too.
        expectFailure([&] { OutputLock second(path, std::chrono::milliseconds(50)); },
                      {ErrorKind::FileError, "another conversion is writing the same scene files (house.pov in " +
                                                 dir.path().string() + "/); try again when it has finished"});
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // A lock file that a run which died left behind holds no lock: it is taken, with what it says.
    writeFile(path, "T\t.vellomar-1-0-0.tmp\n");
    OutputLock stale(path, std::chrono::milliseconds(50));
    EXPECT_EQ(stale.leftover(), "T\t.vellomar-1-0-0.tmp\n");
    stale.clear();
    stale.note("C\n");
    // Only the new line is left: had clear() not emptied the file, the old T line would still
    // stand in it.
    EXPECT_EQ(readFile(path), "C\n");
}

// A link at the lock's name is no lock: it is removed, and nothing is written where it points.
TEST(OutputLock, APlantedLinkIsRemovedAndNeverFollowed) {
    TempDir dir, outside;
    const std::string path = lockPathFor(dir.file("house.pov"));
    // The first target lies in a writable folder, where following the link would create the file;
    // the second has no folder to be created in. Both links dangle, so a plain test for existence
    // would not see them.
    for (const std::string& target : {outside.file("created"), std::string("/no/such/file")}) {
        std::filesystem::create_symlink(target, path);
        {
            OutputLock lock(path);
            EXPECT_FALSE(std::filesystem::is_symlink(path));
        }
        EXPECT_FALSE(std::filesystem::exists(outside.file("created")));
    }
}

// The messages name the folder, not the lock file.
TEST(OutputLock, AFolderItCannotWriteIsNamed) {
    TempDir dir;
    expectFailure([&] { OutputLock lock(lockPathFor(dir.file("missing/house.pov"))); },
                  {ErrorKind::FileError, "the folder " + dir.file("missing") + " does not exist"});
    writeFile(dir.file("file"), "");
    expectFailure([&] { OutputLock lock(lockPathFor(dir.file("file/house.pov"))); },
                  {ErrorKind::FileError, dir.file("file") + " is not a folder"});
}

TEST(OutputLock, AReadOnlyFolderIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    // The folder exists and can be read and searched; only the write bits are then taken away, so
    // this message differs from the one for a folder that does not exist.
    std::filesystem::create_directory(dir.path() / "read-only");
    ::chmod(dir.file("read-only").c_str(), 0555);
    expectFailure([&] { OutputLock lock(lockPathFor(dir.file("read-only/house.pov"))); },
                  {ErrorKind::FileError, "cannot write into the folder " + dir.file("read-only") + ": Permission denied"});
}

} // namespace
} // namespace vellomar
