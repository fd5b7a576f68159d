/*
 * Checks that new files stay apart from the folder's own until the whole set is committed. Files
 * are written through OutputFile objects tied to one OutputSet and closed; commit then gives them
 * their names and moves earlier files to ".bak", while a set destroyed without commit leaves the
 * folder unchanged. Names are judged when an OutputFile is opened, so a clash with another output
 * or with the protected drawing fails before any text is written.
 */
#include "foundation/errors.h"
#include "foundation/output_file.h"
#include "foundation/output_set.h"
#include "support/expect_failure.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace vellomar {
namespace {

using testing::expectFailure;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Comparing whole folders also catches a file left over under an unexpected name, which a look at
// single files would miss.
std::map<std::string, std::string> contentOf(const TempDir& dir) { return testing::folderContent(dir.path()); }

// The file is closed but not committed: the caller decides whether the set takes effect.
void writeOutput(OutputSet& outputs, const std::string& path, std::string_view text) {
    OutputFile file(outputs, path);
    file.write(text);
    file.close();
}

TEST(OutputSet, FilesTakeTheirPlacesOnlyOnCommitAndEarlierOnesGoToTheirBackups) {
    TempDir dir;
    writeFile(dir.file("house.inc"), "earlier include");
    writeFile(dir.file("house.inc.bak"), "older include");
    OutputSet outputs;
    writeOutput(outputs, dir.file("house.inc"), "include");
    writeOutput(outputs, dir.file("house.pov"), "scene");
    EXPECT_EQ(readFile(dir.file("house.inc")), "earlier include");
    EXPECT_FALSE(std::filesystem::exists(dir.file("house.pov")));
    outputs.commit();
    // One generation moves up: "earlier include" takes the backup's place and "older include" is
    // gone.
    std::map<std::string, std::string> expected{{"house.inc", "include"},
                                                {"house.inc.bak", "earlier include"},
                                                {"house.pov", "scene"}};
    EXPECT_EQ(contentOf(dir), expected);
}

TEST(OutputSet, ASetGivenUpLeavesTheFolderAsItWas) {
    TempDir dir;
    writeFile(dir.file("house.inc"), "earlier include");
    auto before = contentOf(dir);
    {
        OutputSet outputs;
        writeOutput(outputs, dir.file("house.inc"), "include");
        // This file is still open when the block ends. It is destroyed before the set, as locals
        // go in reverse order, and its partial text must not stay behind either.
        OutputFile unfinished(outputs, dir.file("house.pov"));
        unfinished.write("half a scene");
    }
    EXPECT_EQ(contentOf(dir), before);
}

TEST(OutputSet, AFileWrittenTwiceIsBadInputUnlessTheFirstIsDiscarded) {
    TempDir dir;
    OutputSet outputs;
    writeOutput(outputs, dir.file("housec.path"), "first");
    expectFailure([&] { OutputFile again(outputs, dir.file("housec.path")); },
                  {ErrorKind::BadInput, "two files of this conversion would both be written to " + dir.file("housec.path")});
    // Discarding frees the name within the set; without it the second opening would fail like the
    // one above.
    outputs.discard(dir.file("housec.path"));
    writeOutput(outputs, dir.file("housec.path"), "second");
    outputs.commit();
    EXPECT_EQ(readFile(dir.file("housec.path")), "second");
}

TEST(OutputSet, NoOutputReplacesTheProtectedDrawing) {
    TempDir dir;
    writeFile(dir.file("fc.path"), "the drawing");
    // A hard link shares the drawing's content under an unrelated name, so comparing paths alone
    // could not find it.
    std::filesystem::create_hard_link(dir.file("fc.path"), dir.file("linked.inc"));
    struct Case {
        const char* what;
        std::string output;
    } cases[] = {
        {"the drawing's own name", dir.file("fc.path")},
        {"the drawing's name as another path to it", dir.path().string() + "/./fc.path"},
        {"a hard link to the drawing", dir.file("linked.inc")},
    };
    for (const Case& c : cases) {
        OutputSet outputs;
        outputs.protect(dir.file("fc.path"));
        expectFailure([&] { OutputFile file(outputs, c.output); },
                      {ErrorKind::BadInput, "", "", 0, "would replace the drawing " + dir.file("fc.path")}, c.what);
    }
    // A backup would take the drawing's name, and the older backup there would be deleted.
    writeFile(dir.file("f.pov.bak"), "another drawing");
    // Writing f.pov would move an earlier f.pov to f.pov.bak, which is the drawing here. The
    // opening is refused even though no f.pov exists yet.
    OutputSet outputs;
    outputs.protect(dir.file("f.pov.bak"));
    expectFailure([&] { OutputFile file(outputs, dir.file("f.pov")); },
                  {ErrorKind::BadInput, "", "", 0, "(by its backup) would replace the drawing"});
    EXPECT_EQ(readFile(dir.file("fc.path")), "the drawing");
    EXPECT_EQ(readFile(dir.file("f.pov.bak")), "another drawing");
}

TEST(OutputSet, APlantedLinkIsReplacedAsANameAndNeverFollowed) {
    TempDir dir, outside;
    writeFile(outside.file("victim"), "outside");
    std::filesystem::create_symlink(outside.file("victim"), dir.file("house.inc"));
    std::filesystem::create_symlink(outside.file("other"), dir.file("house.inc.bak"));
    OutputSet outputs;
    writeOutput(outputs, dir.file("house.inc"), "include");
    outputs.commit();
    EXPECT_EQ(readFile(dir.file("house.inc")), "include");
    // The backup moved the link itself: house.inc.bak now points to "victim", where the earlier
    // backup link pointed to "other".
    EXPECT_EQ(std::filesystem::read_symlink(dir.file("house.inc.bak")), outside.file("victim"));
    // Nothing was written through either link: "victim" keeps its text and "other" was never
    // created.
    EXPECT_EQ(contentOf(outside), (std::map<std::string, std::string>{{"victim", "outside"}}));
}

} // namespace
} // namespace vellomar
