/*
 * Feeds journal text to recoverFromJournal in temporary folders and checks which files it touches.
 * The text is made of lines with tab-separated fields: T names a temporary file, M gives a
 * temporary file, a target and one more word, and C stands alone at the end. Names that lead
 * outside the folder, or a plan whose last line was cut, must leave the existing house.inc as it
 * was. The tests read the result back from disk and also compare the sentence that is returned for
 * the user.
 */
#include "foundation/output_journal.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Collects in memory what the recovery notes, so that a test can tell that it noted nothing.
struct NoProgress : Journal {
    std::string noted;
    void note(std::string_view lines) override { noted += lines; }
};

// The recovery acts on names in the scene's folder and its folders alone.
TEST(OutputJournal, NamesOutsideTheFolderAreNeverActedOn) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"house.inc", true},       {"house-blocks/DOOR.inc", true}, {"a b/c", true},
        {"", false},               {"/etc/passwd", false},          {"../house.inc", false},
        {"house-blocks/../x", false}, {"a//b", false},              {"./x", false},
        {"dir/", false},           {"tab\there", false},
    };
    for (const auto& c : cases) EXPECT_EQ(journalNameIsSafe(c.name), c.safe) << c.name;
    EXPECT_TRUE(isOutputTemporary(".vellomar-12-0-ab.tmp"));
    EXPECT_TRUE(isOutputTemporary("house-blocks/.vellomar-12-0-ab.tmp.old"));
    EXPECT_FALSE(isOutputTemporary("house.inc"));
    // The last part of the name decides: here that is x, so a folder with a temporary file's name
    // does not count.
    EXPECT_FALSE(isOutputTemporary(".vellomar-12-0-ab.tmp/x"));

    TempDir dir, outside;
    writeFile(outside.file(".vellomar-1.tmp"), "a file of someone else's");
    writeFile(dir.file("house.inc"), "the earlier include");
    NoProgress progress;
    // The T line climbs out of the folder by "../", and the text closes with a full C line, so the
    // refusal cannot come from a plan cut short.
    const std::string planted = "T\t../" + outside.path().filename().string() + "/.vellomar-1.tmp\nM\t.vellomar-2.tmp\t" +
                                "house.inc\tnew\nC\n";
    EXPECT_EQ(recoverFromJournal(planted, dir.path().string() + "/", "house.pov", progress),
              "the lock file of house.pov held lines the converter did not write: they were left unused");
    EXPECT_EQ(readFile(outside.file(".vellomar-1.tmp")), "a file of someone else's");
    EXPECT_EQ(readFile(dir.file("house.inc")), "the earlier include");
}

// A journal cut off in its last line (the run was killed while it wrote it): the line was never
// acted on, so a plan without its "C" moved nothing.
TEST(OutputJournal, APlanCutOffMovedNothing) {
    TempDir dir;
    writeFile(dir.file("house.inc"), "the earlier include");
    writeFile(dir.file(".vellomar-1-0-a.tmp"), "the new include");
    NoProgress progress;
    std::string said = recoverFromJournal("T\t.vellomar-1-0-a.tmp\nM\t.vellomar-1-0-a.tmp\thouse.inc\told\nC",
                                          dir.path().string() + "/", "house.pov", progress);
    // The 62 characters compared are exactly this sentence; whatever follows it in the message is
    // left open.
    EXPECT_EQ(said.substr(0, 62), "an earlier conversion to house.pov was stopped before it ended");
    EXPECT_EQ(readFile(dir.file("house.inc")), "the earlier include");
    EXPECT_FALSE(std::filesystem::exists(dir.file(".vellomar-1-0-a.tmp")));
    EXPECT_EQ(progress.noted, "");
}

} // namespace
} // namespace vellomar
