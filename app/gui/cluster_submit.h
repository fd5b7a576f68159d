#pragma once

#include "dialogs.h"

#include <QString>

namespace vellomar::gui {

// What the window says after handing an animation to the cluster.
struct ClusterSubmission {
    QString message;
    MessageKind kind = MessageKind::Information;
};

// True when Slurm's sbatch is on the PATH: only then does the window offer the cluster.
bool clusterAvailable();

// Submits the frames of the scene's animation that are not rendered yet as one Slurm job array,
// 800 x 600 antialiased as the preview, and says which job renders them and where its logs go.
// First it asks the cluster whether it answers (sinfo); when none does, it says so in words and
// writes nothing.
ClusterSubmission submitSceneFrames(const QString& scene);

} // namespace vellomar::gui
