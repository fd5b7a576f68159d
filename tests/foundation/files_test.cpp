/*
 * Checks how finished files reach the disk: the backup step that moves an earlier file aside, the
 * buffered writer, and the errors both give when the file system refuses. An OutputFile is opened
 * within an OutputSet, and its content is read back here only after close and then commit, in that
 * order.
 */
#include "foundation/backup.h"
#include "foundation/errors.h"
#include "foundation/output_file.h"
#include "foundation/output_set.h"
#include "support/test_files.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace vellomar {
namespace {

using testing::expectFailure;

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

TEST(BackupFile, KeepsExactlyOneGenerationOfBackups) {
    TempDir dir;
    std::string scene = dir.file("house.pov");
    backupFile(scene); // nothing there: nothing happens
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    writeFile(scene, "new");
    writeFile(scene + ".bak", "old");
    backupFile(scene);
    EXPECT_FALSE(std::filesystem::exists(scene));
    EXPECT_EQ(readFile(scene + ".bak"), "new");
}

TEST(BackupFile, ABackupThatCannotBeReplacedIsAFileErrorAndLosesNothing) {
    TempDir dir;
    std::string scene = dir.file("house.pov");
    writeFile(scene, "earlier result");
    // A folder with something in it cannot be removed the way a file can, so the backup fails
    // before the scene has been moved.
    std::filesystem::create_directories(scene + ".bak/inside");
    expectFailure([&] { backupFile(scene); }, {ErrorKind::FileError, "", "", 0, "cannot delete " + scene + ".bak"});
    EXPECT_EQ(readFile(scene), "earlier result");
}

TEST(OutputFile, PrintsTextsWithCrLf) {
    TempDir dir;
    OutputSet outputs;
    OutputFile out(outputs, dir.file("a.inc"));
    out.print("mesh {\n}");
    // write adds no line end, so the empty print after it supplies one: "raw" becomes "raw\r\n".
    out.write("raw");
    out.print("");
    out.close();
    outputs.commit();
    EXPECT_EQ(readFile(dir.file("a.inc")), "mesh {\n}\r\nraw\r\n");
}

TEST(OutputFile, LargeTextsSurviveTheBuffer) {
    TempDir dir;
    std::string big(1 << 20, 'x');
    OutputSet outputs;
    OutputFile out(outputs, dir.file("big.inc"));
    out.print("a");
    out.print(big);
    out.close();
    outputs.commit();
    EXPECT_EQ(readFile(dir.file("big.inc")), "a\r\n" + big + "\r\n");
}

TEST(OutputFile, FailuresNameTheFileAndTheReason) {
    OutputSet outputs;
    expectFailure([&] { OutputFile out(outputs, "/nonexistent-folder/house.inc"); },
                  {ErrorKind::FileError, "", "", 0, "",
                   "File error: cannot create /nonexistent-folder/house.inc: No such file or directory"});
    // A full disk shows when the buffer reaches the disk, at the latest on close: never a silent success.
    // A file size limit fails the writes the way a full disk does.
    TempDir dir;
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit small = before;
    // Only the soft limit goes down, so it can be raised again at the end. With SIGXFSZ ignored, a
    // write past the limit returns an error instead of ending the process.
    small.rlim_cur = 4096;
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    OutputFile full(outputs, dir.file("house.inc"));
    // This print stands outside expectFailure: its 8192 bytes are twice the limit, yet the error
    // may surface only at close.
    full.print(std::string(8192, 'x'));
    expectFailure([&] { full.close(); },
                  {ErrorKind::FileError, "", "", 0, "cannot write " + dir.file("house.inc") + ": File too large"});
    ::setrlimit(RLIMIT_FSIZE, &before);
}

} // namespace
} // namespace vellomar
