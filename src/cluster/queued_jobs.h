#pragma once

#include "cluster/slurm_submit.h"

#include <functional>
#include <string>
#include <vector>

namespace vellomar::cluster {

// The scene whose frames a job renders, as its job script names it.
struct SceneIdentity {
    std::string jobName;      // the stem, which the job is named by
    std::string sceneFolder;  // absolute
    std::string settingsFile; // the .ini in that folder
    std::string options;      // POV-Ray's options for the picture, as the marker line gives them
};

// A job of this user, queued or running, that renders frames of the scene.
struct QueuedArray {
    ArrayJob job;        // only its tasks still to run or running
    std::string options; // as its marker line gives them; other than the scene's: a picture of another size
};

// squeue's arguments for every task of this user's jobs in the queue, one a line,
// "ARRAY|INDEX|STATE|NAME".
std::vector<std::string> queuedTaskArguments();

// The jobs in the queue that render frames of the scene: named as the scene's jobs are, and
// whose job script, as Slurm keeps it (scontrol write batch_script), is one this program wrote
// for the same scene. Also gives the ids of every job of this user in the queue (`queued`), whose
// temporary files are not leftovers. Throws ClusterError when squeue fails.
std::vector<QueuedArray> findQueuedArrays(const SceneIdentity& scene, std::vector<std::string>& queued);

// POV-Ray's options as the marker line of a job script gives them: "+W800 +H600 -D +FN +A0.3".
std::string markerOptions(const std::vector<std::string>& options);

// Removes the temporary files that this user's tasks left in the scene's folder when they were
// killed (".vellomar-task-1234_5-part05.png", "....pov-state") for the jobs that jobGone says
// have ended; the names removed are returned.
std::vector<std::string> removeLeftovers(const std::string& sceneFolder,
                                         const std::function<bool(const std::string&)>& jobGone);

} // namespace vellomar::cluster
