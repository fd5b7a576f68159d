#pragma once

#include "cluster/job_follow.h"

#include <string>
#include <vector>

namespace vellomar::cluster {

// What to say of the frames a job did not write, one line for the frames of the tasks of one
// job that ended alike: "frames 151-300 were not written (tasks 151-300 CANCELLED before they
// started)", "frame 3 was not written (task 2 FAILED): see /srv/fly-logs/1234_2.log". Whether the
// scene's folder is shared is asked only of tasks that ran and left no trace there.
std::vector<std::string> failureLines(const std::vector<FrameFailure>& failures);

} // namespace vellomar::cluster
