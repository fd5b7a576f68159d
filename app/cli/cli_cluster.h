#pragma once

#include "cli_render.h"

#include <optional>
#include <string>
#include <vector>

namespace vellomar {

// What --slurm and the options that go with it ask for.
struct ClusterChoice {
    bool slurm = false;
    std::string partition; // empty: the cluster's default
    int framesPerTask = 0; // 0: chosen from the frames and the cluster
    int maxRunning = 0;
    int cpusPerTask = 0;
    std::string time, memory, account, qos, setupFile;
    std::vector<std::string> sbatchOptions;
    bool wait = false;
    bool parsable = false; // standard output holds the job ids alone
};

// Why an argument given with --sbatch-arg cannot go to sbatch: not an option, or one that the
// following of the job relies on (the array, its name, folder and logs); nullopt when it can.
std::optional<std::string> sbatchArgumentProblem(const std::string& argument);

// True when sbatch and squeue can be found (squeue looks for jobs of the scene in the queue
// before anything is submitted, and follows the job); otherwise says so on standard error.
bool checkSlurmPresent();

// Submits the frames of the animation just converted as one Slurm job array and prints its id;
// with --wait follows it to its end, its progress on standard error. The exit status: 0 once
// submitted (with --wait: once every frame is written), 1 on failure, 130 when following is
// interrupted (the job goes on).
int submitConverted(const RunResult& converted, const RenderChoice& render, const ClusterChoice& cluster,
                    bool progressOnTerminal);

} // namespace vellomar
