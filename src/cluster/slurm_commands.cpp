#include "cluster/slurm_commands.h"

#include "cluster/job_script.h"
#include "foundation/plain_text.h"

#include <algorithm>
#include <charconv>

namespace vellomar::cluster {
namespace {

bool isNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    if (!isNumber(text) || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

bool isStateName(std::string_view state) {
    return !state.empty() &&
           std::all_of(state.begin(), state.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

// Where and as whom a job runs, and its limits, as the user gave them.
void appendPlace(std::vector<std::string>& options, const SbatchJob& job) {
    if (!job.partition.empty()) options.push_back("--partition=" + job.partition);
    if (!job.time.empty()) options.push_back("--time=" + job.time);
    if (!job.memory.empty()) options.push_back("--mem=" + job.memory);
    if (!job.account.empty()) options.push_back("--account=" + job.account);
    if (!job.qos.empty()) options.push_back("--qos=" + job.qos);
    options.insert(options.end(), job.extra.begin(), job.extra.end());
}

} // namespace

std::vector<std::string> sbatchOptions(const SbatchJob& job) {
    std::string array = "--array=1-" + std::to_string(job.taskCount);
    if (job.maxRunning > 0) array += "%" + std::to_string(job.maxRunning);
    std::vector<std::string> options{"--job-name=" + job.jobName, array, "--chdir=" + job.sceneFolder,
                                     "--output=" + logFilePattern(job.logFolder)};
    if (job.cpusPerTask > 0) options.push_back("--cpus-per-task=" + std::to_string(job.cpusPerTask));
    appendPlace(options, job);
    return options;
}

std::vector<std::string> videoSbatchOptions(const SbatchJob& job) {
    std::string logs;
    for (char c : job.logFolder) logs += c == '%' ? std::string("%%") : std::string(1, c);
    std::vector<std::string> options{"--job-name=" + job.jobName + "-video", "--chdir=" + job.sceneFolder,
                                     "--output=" + logs + "/%j-video.log"};
    appendPlace(options, job);
    return options;
}

std::vector<std::string> dependencyArguments(const std::vector<std::string>& jobIds) {
    if (jobIds.empty()) return {};
    std::string after = "--dependency=afterok";
    for (const std::string& id : jobIds) after += ":" + id;
    return {after, "--kill-on-invalid-dep=yes"};
}

std::vector<std::string> sbatchArguments(const std::vector<std::string>& options, const std::string& script) {
    std::vector<std::string> arguments{"--parsable"};
    for (const std::string& option : options)
        if (!sbatchLine(option)) arguments.push_back(option);
    arguments.push_back(script);
    return arguments;
}

std::string logFilePattern(std::string_view logFolder) {
    std::string pattern;
    for (char c : logFolder) pattern += c == '%' ? std::string("%%") : std::string(1, c);
    return pattern + "/%A_%a.log";
}

std::optional<std::string> parseJobId(std::string_view output) {
    std::optional<std::string> id;
    for (std::string_view line : splitLines(output)) {
        std::string_view number = line.substr(0, line.find(';'));
        if (isNumber(number)) id = std::string(number);
    }
    return id;
}

std::vector<std::string> squeueArguments(const std::string& jobId) {
    return {"--noheader", "--array", "--states=all", "--jobs=" + jobId, "--format=%K %T"};
}

std::vector<TaskState> parseTaskStates(std::string_view output) {
    std::vector<TaskState> states;
    for (std::string_view line : splitLines(output)) {
        size_t blank = line.find(' ');
        if (blank == line.npos) continue;
        std::optional<int> index = number(line.substr(0, blank));
        std::string_view state = line.substr(blank + 1);
        if (!index || !isStateName(state)) continue;
        states.push_back({*index, std::string(state)});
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

std::vector<std::string> sacctArguments(const std::vector<std::string>& jobIds) {
    std::string jobs;
    for (const std::string& id : jobIds) jobs += (jobs.empty() ? "" : ",") + id;
    return {"--noheader", "--parsable2", "--allocations", "--jobs=" + jobs, "--format=JobID,State"};
}

// The indices of "5" or of a range of tasks not yet split off the array, "[4-9,12%2]"; nothing
// for anything else.
std::vector<int> taskIndices(std::string_view text) {
    if (std::optional<int> index = number(text)) return {*index};
    if (!text.starts_with('[') || !text.ends_with(']')) return {};
    text = text.substr(1, text.size() - 2);
    text = text.substr(0, text.find('%')); // the cap on running tasks
    std::vector<int> indices;
    while (!text.empty()) {
        std::string_view item = text.substr(0, text.find(','));
        text.remove_prefix(std::min(text.size(), item.size() + 1));
        size_t dash = item.find('-');
        std::optional<int> first = number(item.substr(0, dash));
        std::optional<int> last = dash == item.npos ? first : number(item.substr(dash + 1));
        if (!first || !last || *last < *first || *last - *first > 1000000) return {};
        for (int index = *first; index <= *last; ++index) indices.push_back(index);
    }
    return indices;
}

std::vector<AccountedTask> parseAccountedTasks(std::string_view output) {
    std::vector<AccountedTask> tasks;
    for (std::string_view line : splitLines(output)) {
        size_t bar = line.find('|'), underscore = line.find('_');
        if (bar == line.npos || underscore == line.npos || underscore > bar) continue;
        std::string_view job = line.substr(0, underscore);
        std::string_view state = line.substr(bar + 1);
        state = state.substr(0, state.find(' '));
        if (!isNumber(job) || !isStateName(state)) continue;
        for (int index : taskIndices(line.substr(underscore + 1, bar - underscore - 1)))
            tasks.push_back({std::string(job), index, std::string(state)});
    }
    return tasks;
}

std::optional<int> parseMaxArraySize(std::string_view config) {
    for (std::string_view line : splitLines(config)) {
        size_t equals = line.find('=');
        if (equals == line.npos || trimmed(line.substr(0, equals)) != "MaxArraySize") continue;
        return number(trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

std::vector<std::string> sinfoCpuArguments() { return {"--noheader", "--format=%P %C"}; }

std::optional<int> parsePartitionCpus(std::string_view output, std::string_view partition) {
    for (std::string_view line : splitLines(output)) {
        size_t blank = line.find(' ');
        if (blank == line.npos) continue;
        std::string_view name = line.substr(0, blank), cpus = trimmed(line.substr(blank + 1));
        bool isDefault = name.ends_with('*');
        if (isDefault) name.remove_suffix(1);
        if (partition.empty() ? !isDefault : name != partition) continue;
        return number(cpus.substr(cpus.find_last_of('/') + 1));
    }
    return std::nullopt;
}

} // namespace vellomar::cluster
