/*
 * Finds the user's queued arrays that already render a given scene, and clears away temporary
 * files that tasks of ended jobs left in its folder. The search goes from one squeue listing,
 * filtered by job name and state, to the batch script of each remaining array, whose marker and
 * assignments show whether it belongs to the scene and whose table gives the frames. The cleaning
 * takes the job id from a file's name and leaves it to the caller's jobGone to say whether that
 * job has ended. Both depend on the exact text and file names that job_script.cpp writes.
 */
#include "cluster/queued_jobs.h"

#include "cluster/cluster_error.h"
#include "cluster/job_script.h"
#include "cluster/program_output.h"
#include "cluster/slurm_commands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomar::cluster {
namespace {

namespace fs = std::filesystem;

// False for the empty text, and for an array index that is not a single number.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The job id of a task's temporary file, "1234" of ".vellomar-task-1234_5-part05.png"; empty for
// any other name.
std::string leftoverJob(std::string_view name) {
    // After the prefix, "1234_5-part05.png" splits at the underscore into job 1234 and at "-part"
    // into task 5; "05.png" then loses its digits and must leave a known ending. The match is
    // strict because a name that passes may lead to the file being deleted.
    constexpr std::string_view prefix = ".vellomar-task-";
    if (!name.starts_with(prefix)) return {};
    name.remove_prefix(prefix.size());
    size_t underscore = name.find('_'), dash = name.find("-part");
    if (underscore == name.npos || dash == name.npos || dash < underscore) return {};
    std::string_view job = name.substr(0, underscore), task = name.substr(underscore + 1, dash - underscore - 1);
    std::string_view rest = name.substr(dash + 5);
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    rest.remove_prefix(digits);
    if (!isDigits(job) || !isDigits(task) || (rest != ".png" && rest != ".pov-state")) return {};
    return std::string(job);
}

// True when the script has the line, whole.
bool holdsLine(std::string_view script, const std::string& line) {
    // The line breaks on both sides keep scene=/a from matching scene=/a/b. A script's first line
    // cannot match, but that is the shebang.
    return script.find("\n" + line + "\n") != script.npos;
}

// Gives the options after the marker, without the space that parts them; empty both when the
// marker is absent and when no options follow it.
std::string markerOf(std::string_view script) {
    size_t at = script.find(std::string("\n") + std::string(kFramesMarker));
    if (at == script.npos) return {};
    std::string_view rest = script.substr(at + 1 + kFramesMarker.size());
    rest = rest.substr(0, rest.find('\n'));
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    return std::string(rest);
}

} // namespace

// --array gives one line per task instead of a range. findQueuedArrays relies on the order of the
// fields: array id, index, state, name. The name comes last, so a "|" in it does not shift the
// others.
std::vector<std::string> queuedTaskArguments() {
    return {"--noheader", "--array", "--me", "--states=all", "--format=%F|%K|%T|%j"};
}

// Must join as jobScriptText does after the marker, or equal options would compare as different.
std::string markerOptions(const std::vector<std::string>& options) {
    std::string text;
    for (const std::string& option : options) text += (text.empty() ? "" : " ") + option;
    return text;
}

// Appends to queued the id of an array whatever its name or state, while the result holds those
// that still have frames of this scene to render. Throws when squeue fails, since an empty answer
// would look like no job at all.
std::vector<QueuedArray> findQueuedArrays(const SceneIdentity& scene, std::vector<std::string>& queued) {
    ProgramOutput queue = runSlurmProgram("squeue", queuedTaskArguments());
    if (queue.status != 0) {
        std::string said = queue.text;
        while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
        throw ClusterError(ClusterErrorKind::Failed,
                           "cannot look for jobs that render the scene already: squeue failed: " + said);
    }
    std::map<std::string, std::vector<int>> queuedTasks; // array: its tasks not ended
    std::string_view text = queue.text;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        // Removes the line and its break; the cap covers a last line without one.
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        size_t first = line.find('|'), second = line.find('|', first + 1), third = line.find('|', second + 1);
        if (third == line.npos) continue;
        std::string_view array = line.substr(0, first), index = line.substr(first + 1, second - first - 1);
        std::string_view state = line.substr(second + 1, third - second - 1), name = line.substr(third + 1);
        int task = 0;
        if (!isDigits(array) || !isDigits(index) ||
            std::from_chars(index.data(), index.data() + index.size(), task).ec != std::errc())
            continue;
        // Done before the name is tested, so arrays of other scenes are listed too. An array has a
        // line per task, hence the check for duplicates.
        if (std::find(queued.begin(), queued.end(), array) == queued.end()) queued.emplace_back(array);
        // A task past its rendering renders no frame any more.
        if (name == scene.jobName && !isFinalState(state) && state != "COMPLETING")
            queuedTasks[std::string(array)].push_back(task);
    }

    std::vector<QueuedArray> found;
    // A job name can be shared by unrelated jobs, so the script decides. It is fetched once per
    // array, however many of its tasks are queued.
    for (const auto& [id, tasks] : queuedTasks) {
        ProgramOutput script = runSlurmProgram("scontrol", {"write", "batch_script", id, "-"});
        if (script.status != 0) continue; // ended since, or not this user's to read
        if (script.text.find("\n" + std::string(kFramesMarker)) == std::string::npos) continue;
        if (!holdsLine(script.text, "scene=" + shellQuoted(scene.sceneFolder)) ||
            !holdsLine(script.text, "settings=" + shellQuoted(scene.settingsFile)))
            continue;
        QueuedArray queued{{id, {}}, markerOf(script.text)};
        // The table lists tasks that may have ended since; those not in the queue are left out.
        // With tasks 1 to 4 in the script and 3 and 4 queued, only the frames of 3 and 4 are
        // reported.
        for (FrameTask& task : parseTaskTable(script.text))
            if (std::find(tasks.begin(), tasks.end(), task.index) != tasks.end()) queued.job.tasks.push_back(std::move(task));
        if (!queued.job.tasks.empty()) found.push_back(std::move(queued));
    }
    return found;
}

std::vector<std::string> removeLeftovers(const std::string& sceneFolder,
                                         const std::function<bool(const std::string&)>& jobGone) {
    std::vector<std::string> removed;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries, and the result
    // is empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(sceneFolder, error)) {
        std::string name = entry.path().filename().string();
        std::string job = leftoverJob(name);
        // Only this user's: another's tasks may share the folder, and their jobs are not in this queue.
        struct stat info {};
        // lstat looks at the entry itself, so a symbolic link is not a regular file here and
        // stays. jobGone comes last and is asked just about files that passed the other tests.
        if (job.empty() || ::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || !jobGone(job))
            continue;
        std::error_code ignored;
        // A name is reported only if its file was really removed; one that has vanished meanwhile
        // or cannot be deleted is passed over.
        if (fs::remove(entry.path(), ignored)) removed.push_back(name);
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(removed.begin(), removed.end());
    return removed;
}

} // namespace vellomar::cluster
