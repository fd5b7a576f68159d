/*
 * Checks how missing frames are dealt out to the tasks of a job array, how frame numbers are
 * written as ranges, and how a finished picture is told from a broken one.
 */
#include "cluster/complete_picture.h"
#include "cluster/frame_tasks.h"

#include "cluster/stand_ins.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vellomar::cluster {
namespace {

using Frames = std::vector<int>;

// Frames go round the tasks like cards: with 1 to 6 and three tasks, frame 4 returns to task 1.
// Position in the list decides, not the number, so 3, 7, 8, 20 over two tasks gives 3, 8 and 7,
// 20.
TEST(FrameTasks, DealsTheFramesOutToTheTasksInTurn) {
    const struct {
        Frames frames;
        int taskCount;
        std::vector<Frames> tasks;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, 3, {{1, 4}, {2, 5}, {3, 6}}},
        {{1, 2, 3, 4, 5}, 2, {{1, 3, 5}, {2, 4}}},
        {{1, 2, 3}, 3, {{1}, {2}, {3}}},
        {{1, 2, 3}, 1, {{1, 2, 3}}},
        {{1, 2, 3}, 10, {{1}, {2}, {3}}},        // no task without a frame
        {{3, 7, 8, 20}, 2, {{3, 8}, {7, 20}}}, // missing frames need not follow each other
        {{}, 4, {}},
    };
    for (const auto& c : cases) {
        std::vector<FrameTask> tasks = frameTasks(c.frames, c.taskCount);
        // Must stop the test on a mismatch, since the loop below indexes the expected tasks by the
        // actual count.
        ASSERT_EQ(tasks.size(), c.tasks.size()) << frameList(c.frames);
        for (size_t i = 0; i < tasks.size(); ++i) {
            EXPECT_EQ(tasks[i].index, static_cast<int>(i) + 1);
            EXPECT_EQ(tasks[i].frames, c.tasks[i]) << frameList(c.frames) << " task " << i + 1;
        }
    }
    EXPECT_EQ(taskCountFor(48, 4), 12);
    // The division rounds up: 49 frames at 4 a task need a 13th task for the last frame.
    EXPECT_EQ(taskCountFor(49, 4), 13);
    EXPECT_EQ(taskCountFor(3, 10), 1);
}

TEST(FrameTasks, WritesFramesAsRanges) {
    EXPECT_EQ(frameList({1, 2, 3, 4, 7, 9, 10, 11, 12}), "1-4, 7, 9-12");
    EXPECT_EQ(frameList({5}), "5");
    EXPECT_EQ(frameList({5, 6}), "5-6");
    EXPECT_EQ(frameList({}), "");
}

TEST(CompletePicture, TakesOnlyAPictureWrittenToItsEnd) {
    testing::TempDir dir;
    // The cut falls after the 8 bytes of the PNG signature. Filler between signature and ending is
    // accepted, so the beginning and end decide, not the data between.
    const std::string& whole = testing::kPictureBytes;
    const struct {
        const char* name;
        std::string bytes;
        bool complete;
    } cases[] = {
        {"whole.png", whole, true},
        {"with-data.png", whole.substr(0, 8) + std::string(5000, 'x') + whole.substr(8), true},
        {"cut-short.png", whole.substr(0, 8) + std::string(5000, 'x'), false},
        {"empty.png", "", false},
        {"no-png.png", "GIF89a" + whole.substr(6), false},
    };
    for (const auto& c : cases) {
        testing::writeFile(dir.file(c.name), c.bytes);
        EXPECT_EQ(isCompletePicture(dir.file(c.name)), c.complete) << c.name;
    }
    EXPECT_FALSE(isCompletePicture(dir.file("missing.png")));
    EXPECT_FALSE(isCompletePicture(dir.path().string()));
}

} // namespace
} // namespace vellomar::cluster
