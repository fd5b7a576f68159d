#pragma once

#include <string>
#include <vector>

namespace vellomar::cluster {

// The frames one task of a job array renders; tasks are numbered from 1, as the array's indices.
struct FrameTask {
    int index = 0;
    std::vector<int> frames;
};

// The frames dealt out to taskCount tasks (fewer when there are fewer frames) in turn: task k
// renders the k-th frame, the (k + taskCount)-th, and so on. Frames next to each other cost about
// the same, so every task gets its share of the dear and the cheap parts of the animation.
std::vector<FrameTask> frameTasks(const std::vector<int>& frames, int taskCount);

// The tasks that make at most framesPerTask frames each.
int taskCountFor(size_t frames, int framesPerTask);

// Frames as a person reads them: "1-4, 7, 9-12".
std::string frameList(const std::vector<int>& frames);

} // namespace vellomar::cluster
