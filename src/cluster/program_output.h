#pragma once

#include <string>
#include <vector>

namespace vellomar::cluster {

struct ProgramOutput {
    int status = 0;     // exit status, or 128 + the signal that ended it
    std::string text;   // standard output and error, as they came
};

// Runs one of Slurm's programs to its end, arguments as a list, no shell. Throws ClusterError
// SlurmMissing when it is not on the PATH.
ProgramOutput runSlurmProgram(const std::string& program, const std::vector<std::string>& arguments);

// "Slurm's sbatch is not on the PATH".
std::string slurmMissingMessage(const std::string& program);

} // namespace vellomar::cluster
