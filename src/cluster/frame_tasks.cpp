/*
 * Cuts a list of frames into numbered tasks and writes such a list as text, with consecutive
 * frames joined into ranges.
 */
#include "cluster/frame_tasks.h"

#include <algorithm>

namespace vellomar::cluster {

std::vector<FrameTask> frameTasks(const std::vector<int>& frames, int framesPerTask) {
    // Zero or a negative count becomes one, since a step of zero would not advance the loop.
    size_t perTask = static_cast<size_t>(std::max(1, framesPerTask));
    std::vector<FrameTask> tasks;
    for (size_t start = 0; start < frames.size(); start += perTask) {
        size_t end = std::min(frames.size(), start + perTask);
        // Frames 1 to 5 at two per task give task 1: 1, 2; task 2: 3, 4; task 3: 5.
        tasks.push_back({static_cast<int>(tasks.size()) + 1,
                         std::vector<int>(frames.begin() + static_cast<long>(start), frames.begin() + static_cast<long>(end))});
    }
    return tasks;
}

std::string frameList(const std::vector<int>& frames) {
    std::string text;
    for (size_t i = 0; i < frames.size();) {
        // Ends on the last index of a stretch of consecutive frames: 1, 2, 3, 7 comes out as "1-3,
        // 7".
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
