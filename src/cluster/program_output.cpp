/*
 * Runs a Slurm program and gathers its output and exit status; a program that runs and fails is
 * reported by that status, for the caller to judge.
 */
#include "cluster/program_output.h"

#include "cluster/cluster_error.h"
#include "render/povray_process.h"

namespace vellomar::cluster {

std::string slurmMissingMessage(const std::string& program) { return "Slurm's " + program + " is not on the PATH"; }

ProgramOutput runSlurmProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::string path = render::findProgram(program);
    if (path.empty()) throw ClusterError(ClusterErrorKind::SlurmMissing, slurmMissingMessage(program));
    render::PovrayProcess process(path, arguments, "");
    ProgramOutput output;
    // Output is read to its end before wait(), since a program whose output nobody takes could
    // block and not exit.
    while (process.readOutput([&](std::string_view line) { output.text.append(line).push_back('\n'); })) {
    }
    output.status = process.wait();
    return output;
}

} // namespace vellomar::cluster
