/*
 * Builds the argument lists for sbatch and squeue and turns what they print back into a job id and
 * task states. Nothing here runs a program: the caller passes the lists on and hands the output
 * in. The parsers pass over a line they do not recognise instead of failing, so the caller has to
 * deal with an empty result.
 */
#include "cluster/slurm_commands.h"

#include "foundation/plain_text.h"

#include <algorithm>
#include <charconv>

namespace vellomar::cluster {
namespace {

// The empty text is refused on its own, since all_of holds for an empty range.
bool isNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<std::string> sbatchArguments(const SbatchJob& job) {
    std::vector<std::string> arguments{"--parsable",
                                       "--array=1-" + std::to_string(job.taskCount),
                                       "--job-name=" + job.jobName,
                                       "--chdir=" + job.sceneFolder,
                                       "--output=" + logFilePattern(job.logFolder)};
    if (!job.partition.empty()) arguments.push_back("--partition=" + job.partition);
    // The script comes last: sbatch hands whatever follows it to the script as arguments.
    arguments.push_back(job.script);
    return arguments;
}

std::string logFilePattern(std::string_view logFolder) {
    std::string pattern;
    // "/a%b" gives "/a%%b/%A_%a.log"; a single "%" would be read as the start of a field.
    for (char c : logFolder) pattern += c == '%' ? std::string("%%") : std::string(1, c);
    return pattern + "/%A_%a.log";
}

std::optional<std::string> parseJobId(std::string_view output) {
    std::optional<std::string> id;
    for (std::string_view line : splitLines(output)) {
        // Without a ";" find gives npos and substr keeps the whole line. When several lines hold a
        // number, the last one wins.
        std::string_view number = line.substr(0, line.find(';'));
        if (isNumber(number)) id = std::string(number);
    }
    return id;
}

std::vector<std::string> squeueArguments(const std::string& jobId) {
    // --array gives pending tasks a line each, where squeue would otherwise fold them into a range
    // that parseTaskStates drops.
    return {"--noheader", "--array", "--states=all", "--jobs=" + jobId, "--format=%K %T"};
}

std::vector<TaskState> parseTaskStates(std::string_view output) {
    std::vector<TaskState> states;
    for (std::string_view line : splitLines(output)) {
        size_t blank = line.find(' ');
        if (blank == line.npos) continue;
        std::string_view index = line.substr(0, blank), state = line.substr(blank + 1);
        TaskState task;
        // isNumber turns away "N/A"; from_chars then refuses digits too large for an int, such as
        // 99999999999.
        if (!isNumber(index) || state.empty() ||
            std::from_chars(index.data(), index.data() + index.size(), task.index).ec != std::errc())
            continue;
        // Drops messages that happen to start with a number, such as "12 jobs found".
        if (!std::all_of(state.begin(), state.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }))
            continue;
        task.state = std::string(state);
        states.push_back(std::move(task));
    }
    return states;
}

bool isFinalState(std::string_view state) {
    // A preempted task may be queued again, so it is not among them.
    constexpr std::string_view kFinal[] = {"COMPLETED", "FAILED",        "CANCELLED", "TIMEOUT",
                                           "NODE_FAIL", "BOOT_FAIL",     "DEADLINE",  "OUT_OF_MEMORY",
                                           "REVOKED",   "SPECIAL_EXIT"};
    return std::find(std::begin(kFinal), std::end(kFinal), state) != std::end(kFinal);
}

} // namespace vellomar::cluster
