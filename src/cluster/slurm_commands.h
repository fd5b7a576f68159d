#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar::cluster {

// One job array as sbatch takes it.
struct SbatchJob {
    std::string sceneFolder; // absolute: the tasks start there
    std::string logFolder;   // absolute; it must exist before the job is submitted
    std::string jobName;
    std::string partition;   // empty: the cluster's default partition
    int taskCount = 1;       // array indices 1 to taskCount
    int maxRunning = 0;      // tasks running at once ("%"); 0: as many as the cluster lets run
    int cpusPerTask = 0;     // 0: the cluster's default
    std::string time, memory, account, qos; // empty: the cluster's defaults
    std::vector<std::string> extra;         // further arguments of sbatch, as given
};

// sbatch's options for the job, one argument each, in the order the job script's #SBATCH lines
// give them.
std::vector<std::string> sbatchOptions(const SbatchJob& job);

// sbatch's options for the job that makes the video of the array's frames: named "NAME-video",
// in the same folder, partition, account, quality of service, time and memory, with the extra
// arguments, its log "ID-video.log" in the log folder; one processor.
std::vector<std::string> videoSbatchOptions(const SbatchJob& job);

// The arguments that make a job wait until the jobs have ended well, and be cancelled when one
// has not: "--dependency=afterok:12:15", "--kill-on-invalid-dep=yes"; none without jobs.
std::vector<std::string> dependencyArguments(const std::vector<std::string>& jobIds);

// sbatch's arguments that submit the job script, one list element each (no shell ever reads
// them): --parsable, those of the options that no #SBATCH line can hold, and the script.
std::vector<std::string> sbatchArguments(const std::vector<std::string>& options, const std::string& script);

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

// sacct's arguments for the state of every task of the jobs, one line each, "JOB_INDEX|STATE";
// sacct reads them from the accounting database, which keeps them when the controller has
// forgotten the job (or cannot be reached).
std::vector<std::string> sacctArguments(const std::vector<std::string>& jobIds);

struct AccountedTask {
    std::string jobId; // the array's
    int index = 0;
    std::string state; // its first word: "CANCELLED by 1000" is CANCELLED
};

// The task lines of sacct's output, ranges of tasks that never started ("12_[4-9]|CANCELLED by 0")
// one task each; other lines are passed over.
std::vector<AccountedTask> parseAccountedTasks(std::string_view output);

// The largest array index plus one that the cluster takes, from the output of
// `scontrol show config` ("MaxArraySize = 1001"); nullopt when it holds none.
std::optional<int> parseMaxArraySize(std::string_view config);

// sinfo's arguments for each partition and its CPUs: "NAME A/I/O/T" a line, the default
// partition's name with a "*".
std::vector<std::string> sinfoCpuArguments();

// The CPUs of the partition (of the default one when the name is empty) from that output.
std::optional<int> parsePartitionCpus(std::string_view output, std::string_view partition);

} // namespace vellomar::cluster
