#pragma once

#include <string>
#include <vector>

namespace vellomar::cluster {

// The frames one task of a job array renders; tasks are numbered from 1, as the array's indices.
struct FrameTask {
    int index = 0;
    std::vector<int> frames;
};

// The frames cut into tasks of at most framesPerTask frames each, in their order.
std::vector<FrameTask> frameTasks(const std::vector<int>& frames, int framesPerTask);

// Frames as a person reads them: "1-4, 7, 9-12".
std::string frameList(const std::vector<int>& frames);

} // namespace vellomar::cluster
