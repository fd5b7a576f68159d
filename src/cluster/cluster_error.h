#pragma once

#include <stdexcept>
#include <string>

namespace vellomar::cluster {

enum class ClusterErrorKind {
    SlurmMissing, // sbatch (or squeue) cannot be found
    Refused,      // sbatch refused the job: its own message says why
    Failed,       // the job script, the log folder or the following of the job failed
};

// The one exception type of rendering on a cluster.
class ClusterError : public std::runtime_error {
public:
    ClusterError(ClusterErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    ClusterErrorKind kind() const { return kind_; }

private:
    ClusterErrorKind kind_;
};

} // namespace vellomar::cluster
