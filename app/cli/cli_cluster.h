#pragma once

#include "cli_render.h"

#include <string>

namespace vellomar {

// What --slurm, --partition, --frames-per-task and --wait ask for.
struct ClusterChoice {
    bool slurm = false;
    std::string partition; // empty: the cluster's default
    int framesPerTask = 1;
    bool wait = false;
};

// True when sbatch can be found, and squeue for following the job; otherwise says so on
// standard error.
bool checkSlurmPresent(bool following);

// Submits the frames of the animation just converted as one Slurm job array and prints its id;
// with --wait follows it to its end, its progress on standard error. The exit status: 0 once
// submitted (with --wait: once every frame is written), 1 on failure, 130 when following is
// interrupted (the job goes on).
int submitConverted(const RunResult& converted, const RenderChoice& render, const ClusterChoice& cluster,
                    bool progressOnTerminal);

} // namespace vellomar
