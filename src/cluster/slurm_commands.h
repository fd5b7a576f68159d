#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar::cluster {

// One job array as sbatch takes it.
struct SbatchJob {
    std::string script;      // the job script's path
    std::string sceneFolder; // absolute: the tasks start there
    std::string logFolder;   // absolute; it must exist before the job is submitted
    std::string jobName;
    std::string partition;   // empty: the cluster's default partition
    int taskCount = 1;       // array indices 1 to taskCount
};

// sbatch's arguments, one list element each: no shell ever reads them.
std::vector<std::string> sbatchArguments(const SbatchJob& job);

// The log file of every task in the folder, as a pattern of sbatch --output: the array's id and
// the task's index fill it in ("%A_%a.log"); a "%" of the folder's own is doubled.
std::string logFilePattern(std::string_view logFolder);

// The job id that sbatch --parsable prints ("1234", or "1234;cluster" on a federation); nullopt
// when its output holds none.
std::optional<std::string> parseJobId(std::string_view output);

// squeue's arguments for the state of every task of an array, one line each, "INDEX STATE",
// finished tasks included for as long as the controller keeps them.
std::vector<std::string> squeueArguments(const std::string& jobId);

struct TaskState {
    int index = 0;
    std::string state; // as squeue names it: PENDING, RUNNING, COMPLETED, FAILED, ...
};

// The task lines of squeue's output; other lines (its messages) are passed over.
std::vector<TaskState> parseTaskStates(std::string_view output);

// True for a state a task does not leave: it has ended, well or not.
bool isFinalState(std::string_view state);

} // namespace vellomar::cluster
