/*
 * Deals frames out to tasks numbered from 1 and writes lists of numbers as short ranges.
 */
#include "cluster/frame_tasks.h"

#include <algorithm>

namespace vellomar::cluster {

std::vector<FrameTask> frameTasks(const std::vector<int>& frames, int taskCount) {
    size_t count = std::min(frames.size(), static_cast<size_t>(std::max(1, taskCount)));
    std::vector<FrameTask> tasks;
    for (size_t k = 0; k < count; ++k) {
        FrameTask task{static_cast<int>(k) + 1, {}};
        // Stepping by count gives frames 1 to 5 over two tasks as 1, 3, 5 and 2, 4. Since count
        // never exceeds the number of frames, no task is empty.
        for (size_t i = k; i < frames.size(); i += count) task.frames.push_back(frames[i]);
        tasks.push_back(std::move(task));
    }
    return tasks;
}

int taskCountFor(size_t frames, int framesPerTask) {
    size_t perTask = static_cast<size_t>(std::max(1, framesPerTask));
    // Rounds up: 10 frames at 4 per task give (10 + 3) / 4 = 3 tasks.
    return static_cast<int>((frames + perTask - 1) / perTask);
}

std::string frameList(const std::vector<int>& frames) {
    std::string text;
    for (size_t i = 0; i < frames.size();) {
        // Only numbers that rise by one join a run: 1, 2, 3, 7 gives "1-3, 7".
        size_t run = i;
        while (run + 1 < frames.size() && frames[run + 1] == frames[run] + 1) ++run;
        if (!text.empty()) text += ", ";
        text += std::to_string(frames[i]);
        if (run > i) {
            text += '-';
            text += std::to_string(frames[run]);
        }
        i = run + 1;
    }
    return text;
}

} // namespace vellomar::cluster
