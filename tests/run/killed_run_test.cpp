#include "foundation/output_lock.h"
#include "foundation/output_set.h"
#include "output/camera_drawings.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

// A conversion killed (SIGKILL) at any step of putting its files in place: every name of the
// earlier result still holds a file, and the next run to the scene puts the earlier result back
// whole, its backups included, or, killed after its last move, leaves the new result complete;
// either way nothing of the killed run is left.
namespace vellomar {
namespace {

using testing::dxfText;
using testing::Lines;
using testing::operator+;
using testing::pathPolyline;
using testing::readFile;
using testing::RunFixture;

namespace fs = std::filesystem;

// A face in block CHAIR on `layer`, its reference, and with `animated` a camera path: the scene,
// its include, library, block file, path file and settings.
std::string drawing(const std::string& layer, bool animated, const std::string& secondBlock = "") {
    Lines face{"  0", "3DFACE", "  8", layer, " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
               " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0"};
    Lines lines{"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  0", "LAYER", "  2", layer,
                " 70", "0", " 62", "1", "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS"};
    for (const std::string& block : {std::string("CHAIR"), secondBlock}) {
        if (block.empty()) continue;
        lines = lines + Lines{"  0", "BLOCK", "  8", "0", "  2", block, " 70", "0", " 10", "0", " 20", "0", " 30", "0"} +
                face + Lines{"  0", "ENDBLK"};
    }
    lines = lines + Lines{"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "INSERT", "  8", layer, "  2",
                          "CHAIR"} +
            face;
    if (animated) lines = lines + pathPolyline("cpath", "2", {{"0", "-5", "1"}, {"1", "-5", "1"}});
    lines = lines + Lines{"  0", "ENDSEC", "  0", "EOF"};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// An earlier result, converted twice so that its files have backups.
void convertEarlier(RunFixture& run) {
    ASSERT_TRUE(run.convert(drawing("WOOD", true)).completed);
    ASSERT_TRUE(run.convert(drawing("WOOD", true)).completed);
}

// The next run's recovery, alone: what it finds in the lock file is undone.
std::string recover(const RunFixture& run) {
    OutputLock lock(lockPathFor(run.dir.file("house.pov")));
    std::string said = recoverFromJournal(lock.leftover(), run.dir.path().string() + "/", "house.pov", lock);
    lock.clear();
    return said;
}

int killAtStep = -1;

// Converts the drawing in a child process that kills itself at the commit's step `step`; the
// child's wait status.
int convertKilledAt(RunFixture& run, const std::string& dxf, int step) {
    pid_t child = ::fork();
    if (child == 0) {
        killAtStep = step;
        OutputSet::setStepHook([](int at) {
            if (at == killAtStep) ::kill(::getpid(), SIGKILL);
        });
        bool done = run.convert(dxf).completed;
        ::_exit(done ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(KilledRun, AtEveryStepTheEarlierResultComesBackWhole) {
    // The new result: the block changed, a block added, the animation gone (its files retired).
    const std::string newDrawing = drawing("METAL", false, "TABLE");
    RunFixture completed;
    convertEarlier(completed);
    ASSERT_TRUE(completed.convert(newDrawing).completed);
    const auto newResult = completed.everything();

    bool pastTheLastStep = false;
    for (int step = 0; !pastTheLastStep; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        RunFixture run;
        convertEarlier(run);
        const auto earlier = run.everything();
        int status = convertKilledAt(run, newDrawing, step);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            pastTheLastStep = true; // the run went through: every step has been tried
            continue;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Every name still holds a file, but for those the new result retires, which go once every
        // file of the new result is in place.
        for (const auto& [name, content] : earlier) {
            if (newResult.contains(name)) {
                EXPECT_TRUE(fs::exists(run.dir.file(name))) << name;
            }
        }

        std::string said = recover(run);
        const auto after = run.everything();
        if (after == newResult) {
            // Killed after its last move: the new result stands, complete.
            EXPECT_EQ(said, "") << step;
        } else {
            EXPECT_EQ(after, earlier);
        }
        EXPECT_FALSE(fs::exists(run.dir.file("house.pov.lock")));
    }
}

// The next conversion to the scene cleans up after the killed one and says so.
TEST(KilledRun, TheNextConversionCleansUpAndSaysSo) {
    for (int step : {0, 3}) {
        RunFixture run;
        convertEarlier(run);
        ASSERT_TRUE(WIFSIGNALED(convertKilledAt(run, drawing("METAL", false, "TABLE"), step)));
        ASSERT_TRUE(run.convert(drawing("WOOD", true)).completed);
        ASSERT_EQ(run.host.warnings.size(), 1u) << step;
        const std::string expected =
            step == 0 ? "an earlier conversion to house.pov was stopped before it ended: the 5 temporary file(s) it "
                        "left ("
                      : "an earlier conversion to house.pov was stopped while it put its files in place: its earlier "
                        "files and their backups are back as they were";
        EXPECT_EQ(run.host.warnings[0].substr(0, expected.size()), expected);
        for (const auto& [name, content] : run.everything())
            EXPECT_FALSE(fs::path(name).filename().string().starts_with(".vellomar-")) << name;
    }
}

} // namespace
} // namespace vellomar
