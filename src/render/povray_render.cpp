/*
 * Renders a single picture or a range of animation frames by running POV-Ray as child processes.
 * renderPicture and renderFrames turn a request into a list of tasks; runTasks starts them,
 * follows their output with poll() and moves each finished picture into place. A task writes to a
 * temporary name in the scene's folder, so the final path is touched only after its run has
 * succeeded. A failure leaves runTasks as an exception and a cancellation as false, both after the
 * other programs are stopped and the temporaries removed.
 */
#include "render/povray_render.h"

#include "render/animation_frames.h"
#include "render/povray_files.h"
#include "render/povray_messages.h"
#include "render/povray_process.h"
#include "render/render_error.h"
#include "foundation/paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace vellomar::render {
namespace {

namespace fs = std::filesystem;

// What POV-Ray says beyond its progress lines is kept up to this size per run, for the error.
constexpr size_t kMessagesKept = 256 * 1024;

// One run of POV-Ray and the picture it makes: written as `temporary` in the scene's folder,
// moved to `picture` once complete.
struct PovrayTask {
    // The options only; PovrayProcess puts the program's path in front of them.
    std::vector<std::string> arguments;
    // The path as this process sees it, folder included. The "+O" option holds just the file part,
    // because POV-Ray runs in that folder.
    std::string temporary;
    std::string picture;
};

// The scene every task of a render reads, handed to POV-Ray as a descriptor (povray_files.h).
struct SceneInput {
    std::string path;   // where this process finds it
    std::string folder; // where POV-Ray runs
    std::string name;   // its name in that folder, as messages show it
};

// An empty folder part becomes ".": temporaryName would otherwise put a "/" before the name and
// place the file in the root folder.
SceneInput sceneInput(const std::string& scene) {
    std::string folder = getFolderPart(scene);
    return {scene, folder.empty() ? std::string(".") : folder, getFilePart(scene)};
}

// One program in progress. The index leads back to its task, as tasks may finish in another order
// than they started.
struct RunningTask {
    size_t index;
    std::unique_ptr<PovrayProcess> process;
    // What the program said apart from progress lines, kept for the error report.
    std::string messages;
    double share = 0;
};

// A name of this process's own in the scene's folder, so that two renders at the same time do not
// write into each other's file; made of characters that POV-Ray takes in an option as they are.
std::string temporaryName(const std::string& folder) {
    // The process id keeps processes apart, and the atomic counter keeps renders in different
    // threads of this process apart.
    static std::atomic<unsigned> counter{0};
    std::string separator = folder.ends_with('/') ? "" : "/";
    return folder + separator + ".vellomar-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-part.png";
}

// Runs before POV-Ray is started, so that a long render is not spent on a picture that has nowhere
// to go.
void checkPictureFolder(const std::string& picture) {
    std::string folder = getFolderPart(picture);
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw RenderError(RenderErrorKind::Failed, "cannot write the picture " + picture + ": there is no folder " + folder);
}

void movePicture(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    // A rename cannot cross file systems, which happens when the picture's folder is on another
    // one than the scene's; then the file is copied and the temporary removed.
    if (error == std::errc::cross_device_link) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
        if (!error) fs::remove(from, error);
    }
    if (error) {
        fs::remove(from, error);
        throw RenderError(RenderErrorKind::Failed, "cannot write the picture " + to + ": " + error.message());
    }
}

// A parse error is preferred to the exit status, since it can name the file and line to mend.
[[noreturn]] void throwFailure(const std::string& messages, int status, const SceneInput& scene) {
    if (std::optional<ParseErrorReport> parse = findParseError(messages)) {
        parse->file = shownFileName(parse->file, scene.name);
        std::string where = parse->file;
        if (parse->line > 0) where += " line " + std::to_string(parse->line);
        throw RenderError(RenderErrorKind::ParseError,
                          "POV-Ray cannot read the scene: " + (where.empty() ? "" : where + ": ") + parse->message,
                          parse->file, parse->line);
    }
    std::string summary = failureSummary(messages);
    // PovrayProcess::wait() gives 128 plus the signal for a program that was killed: 137 is
    // reported as signal 9.
    std::string reason = status > 128 ? "was ended by signal " + std::to_string(status - 128)
                                      : "failed (exit status " + std::to_string(status) + ")";
    throw RenderError(RenderErrorKind::Failed, "POV-Ray " + reason + (summary.empty() ? "" : ": " + summary));
}

// The picture being written and the state file POV-Ray keeps beside it while it renders.
void removeTemporaries(const std::vector<PovrayTask>& tasks) {
    // Goes through all tasks, started or not; removing a file that does not exist is no error.
    for (const PovrayTask& task : tasks) {
        std::error_code ignored;
        fs::remove(task.temporary, ignored);
        fs::remove(withExtension(task.temporary, ".pov-state"), ignored);
    }
}

// Runs the tasks in the folder, at most `parallel` at a time, in their order; reports progress
// over all of them. False when cancelled. Throws RenderError at the first failure, after it has
// stopped the others.
bool runTasks(const std::vector<PovrayTask>& tasks, const SceneInput& scene, size_t parallel,
              RenderObserver& observer, std::vector<std::string>& pictures) {
    const std::string program = povrayProgram();
    std::vector<RunningTask> running;
    size_t next = 0, finished = 0;
    std::string phase;
    // Finished tasks count as 1 and running ones by their share: with 4 tasks, 2 finished and two
    // at 0.5 and 0.25, the progress is 2.75 / 4 = 0.6875. With a single task the phase stays the
    // last banner seen.
    auto report = [&] {
        double done = static_cast<double>(finished);
        for (const RunningTask& task : running) done += task.share;
        if (tasks.size() > 1) phase = std::to_string(finished) + " of " + std::to_string(tasks.size()) + " frames done";
        observer.renderProgress(done / static_cast<double>(tasks.size()), phase);
    };
    // The programs must have ended before the files are removed, or they could write them anew.
    auto stopAll = [&] {
        for (RunningTask& task : running) task.process->stop();
        running.clear(); // waits for each
        removeTemporaries(tasks);
    };

    // Exceptions from the observer's calls pass through here too, so no program is left running
    // behind them.
    try {
        while (finished < tasks.size()) {
            if (observer.cancelRequested()) {
                stopAll();
                return false;
            }
            // Fills the free places again on each round, so a finished task is followed by the
            // next one in the list.
            while (running.size() < parallel && next < tasks.size()) {
                running.push_back(
                    {next, std::make_unique<PovrayProcess>(program, tasks[next].arguments, scene.folder, scene.path), {}, 0});
                ++next;
            }
            std::vector<pollfd> waiting;
            for (const RunningTask& task : running) waiting.push_back({task.process->outputFd(), POLLIN, 0});
            // The timeout of 100 ms lets the loop ask about cancelling even while the programs
            // print nothing.
            int ready = ::poll(waiting.data(), waiting.size(), 100);
            if (ready < 0 && errno != EINTR)
                throw RenderError(RenderErrorKind::Failed, std::string("cannot follow POV-Ray: ") + std::strerror(errno));
            bool changed = false;
            // Goes backwards because a finished task is erased inside the loop: the entries below
            // i, still to be visited, keep their places and go on matching `waiting`.
            for (size_t i = running.size(); i-- > 0;) {
                // Any event counts, not just POLLIN: a closed pipe shows as POLLHUP and must be
                // read to notice the end.
                if (ready <= 0 || waiting[i].revents == 0) continue;
                RunningTask& task = running[i];
                bool open = task.process->readOutput([&](std::string_view line) {
                    if (std::optional<double> share = renderedShare(line)) {
                        task.share = *share;
                        changed = true;
                    } else if (task.messages.size() < kMessagesKept) {
                        // Banners set the phase only for a single task; with several, report()
                        // shows the count of finished frames instead.
                        if (std::optional<std::string> banner = phaseBanner(line); banner && tasks.size() == 1) {
                            phase = *banner;
                            changed = true;
                        }
                        task.messages.append(line).push_back('\n');
                    }
                });
                // Past this point the program has closed its output, so wait() can collect its
                // status.
                if (open) continue;
                int status = task.process->wait();
                const PovrayTask& done = tasks[task.index];
                std::error_code error;
                // An exit status of 0 is not enough: a parse error in the messages or a missing
                // picture is a failure as well.
                if (status != 0 || findParseError(task.messages) || !fs::exists(done.temporary, error))
                    throwFailure(task.messages, status, scene);
                movePicture(done.temporary, done.picture);
                pictures.push_back(done.picture);
                // Erasing destroys the process object and leaves `task` dangling, so nothing after
                // this may use it; `done` refers to the task list and stays valid.
                running.erase(running.begin() + static_cast<long>(i));
                ++finished;
                changed = true;
            }
            if (changed) report();
        }
    } catch (...) {
        stopAll();
        throw;
    }
    // Frames can finish out of order. Their numbers are padded to equal length, so sorting by name
    // puts them back in frame order.
    std::sort(pictures.begin(), pictures.end());
    return true;
}

} // namespace

std::vector<std::string> qualityOptions(const RenderSettings& settings) {
    // "-D" keeps POV-Ray from opening a preview window, and "+FN" makes it write PNG, which the
    // temporary names' extension expects.
    std::vector<std::string> options{"+W" + std::to_string(settings.width), "+H" + std::to_string(settings.height),
                                     "-D", "+FN"};
    if (settings.antialias) options.push_back("+A0.3");
    return options;
}

// Counts the processors this process may run on, which can be fewer than the machine has.
// hardware_concurrency() may give 0, hence the lower bound of 1.
int processorCount() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// The memory the system has available for new programs without swapping; 0 when it does not say.
uint64_t availableMemory() {
    std::FILE* info = std::fopen("/proc/meminfo", "r");
    if (!info) return 0;
    char line[256];
    unsigned long long kibibytes = 0;
    while (std::fgets(line, sizeof line, info))
        if (std::sscanf(line, "MemAvailable: %llu kB", &kibibytes) == 1) break;
    std::fclose(info);
    return static_cast<uint64_t>(kibibytes) * 1024;
}

} // namespace

// The smaller of what the processors and the memory allow, but at least 1. With 8 processors the
// limit is 24 jobs; 4096 MiB available at 400 MiB a frame lowers it to 10. When either amount is
// 0, only the processors decide.
int defaultFrameJobs(uint64_t frameMemory) {
    constexpr int kJobsPerProcessor = 3;
    const int jobs = kJobsPerProcessor * processorCount();
    const uint64_t available = frameMemory > 0 ? availableMemory() : 0;
    if (available == 0) return jobs;
    return static_cast<int>(std::clamp<uint64_t>(available / frameMemory, 1, static_cast<uint64_t>(jobs)));
}

// An estimate from the scene's sources: 32 MiB plus four times the size of the .inc and .pov files
// directly in its folder, whether the scene includes them or not. 10 MiB of them give 72 MiB.
uint64_t frameMemoryBound(const std::string& scene) {
    constexpr uint64_t kBase = 32 << 20;
    constexpr uint64_t kPerSceneByte = 4;
    uint64_t bytes = 0;
    std::error_code error;
    std::string folder = getFolderPart(scene);
    // A folder that cannot be opened gives an empty walk, so the base amount alone is returned.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".inc" && extension != ".pov") continue;
        const uintmax_t size = entry.file_size(error);
        if (!error) bytes += size;
    }
    return kBase + kPerSceneByte * bytes;
}

// A single picture gets a thread for each processor, while frames run with one thread each and
// many at a time.
int pictureThreads() { return processorCount(); }

RenderResult renderPicture(const PictureRequest& request, RenderObserver& observer) {
    std::string picture = request.picture.empty() ? withExtension(request.scene, ".png") : request.picture;
    checkPictureFolder(picture);
    SceneInput scene = sceneInput(request.scene);
    std::string temporary = temporaryName(scene.folder);

    const int threads = request.threads > 0 ? request.threads : pictureThreads();
    PovrayTask task{{sceneInputOption(), fileOption("+O", getFilePart(temporary)), "+WT" + std::to_string(threads)},
                    temporary, picture};
    for (std::string& option : qualityOptions(request.settings)) task.arguments.push_back(std::move(option));
    RenderResult result;
    // runTasks adds each picture to the result as it is moved into place.
    result.cancelled = !runTasks({task}, scene, 1, observer, result.pictures);
    return result;
}

RenderResult renderFrames(const FramesRequest& request, RenderObserver& observer) {
    Animation animation = readAnimation(request.settingsFile);
    if (animation.scene.empty())
        throw RenderError(RenderErrorKind::Failed,
                          "the animation settings " + request.settingsFile + " name no scene (Input_File_Name)");
    // Without a base the pictures are named after the scene, not after the settings file.
    std::string base = request.pictureBase.empty() ? withExtension(animation.scene, ".png") : request.pictureBase;
    checkPictureFolder(base);
    // A request without frames means the whole animation; a given range must lie within it.
    FrameRange frames = request.frames.value_or(animation.frames);
    checkFramesInAnimation(frames, animation.frames);

    // POV-Ray gets the scene on its own and the animation as options: the settings file names the
    // scene, in a form that POV-Ray cannot open for every name.
    SceneInput scene = sceneInput(animation.scene);
    // One temporary base serves all frames, because POV-Ray adds the frame number to the output
    // name itself. framePictureName foretells that name: frame 3 of 24 ends in "-part03.png".
    std::string temporary = temporaryName(scene.folder);
    std::vector<PovrayTask> tasks;
    for (int frame = frames.first; frame <= frames.last; ++frame) {
        PovrayTask task{{sceneInputOption()}, framePictureName(temporary, frame, animation.frames.last),
                        framePictureName(base, frame, animation.frames.last)};
        for (std::string& option : animationOptions(animation)) task.arguments.push_back(std::move(option));
        // Start and end are the same frame, so each run makes one picture, while the animation's
        // own options still give the full range from which the clock is worked out.
        for (std::string option : {"+SF" + std::to_string(frame), "+EF" + std::to_string(frame),
                                   fileOption("+O", getFilePart(temporary)), std::string("+WT1")})
            task.arguments.push_back(std::move(option));
        for (std::string& option : qualityOptions(request.settings)) task.arguments.push_back(std::move(option));
        tasks.push_back(std::move(task));
    }
    const int jobs = request.jobs > 0 ? request.jobs : defaultFrameJobs(frameMemoryBound(animation.scene));
    const size_t parallel = static_cast<size_t>(jobs);
    RenderResult result;
    result.cancelled = !runTasks(tasks, scene, std::min(parallel, tasks.size()), observer, result.pictures);
    return result;
}

} // namespace vellomar::render
