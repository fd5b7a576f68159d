/*
 * Turns a request for a picture or for frames into a list of POV-Ray runs and carries them out.
 * renderPicture makes one task, renderFrames one per frame, and runTasks starts the programs,
 * waits on their pipes with poll and reports progress between reads. Each run writes to a
 * temporary name in the scene's folder, and its picture is moved into place only after the run has
 * been judged a success. On a failure or cancellation the programs still running are stopped and
 * the temporaries removed, while pictures already moved stay. One thread does this work, so the
 * lambdas share its state with no locks.
 */
#include "render/povray_render.h"

#include "render/animation_frames.h"
#include "render/povray_messages.h"
#include "render/povray_process.h"
#include "render/render_error.h"
#include "foundation/paths.h"

#include <algorithm>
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
    // File names in the arguments are bare, because the program runs in the scene's folder; the
    // two paths below are seen from the caller's folder.
    std::vector<std::string> arguments;
    std::string temporary;
    std::string picture;
};

// A started task: index points into the task list, messages leaves out the progress lines, and
// share runs from 0 to 1 for this task alone.
struct RunningTask {
    size_t index;
    std::unique_ptr<PovrayProcess> process;
    std::string messages;
    double share = 0;
};

// The folder a program runs in for a file there: its folder part, or "." for a bare name.
std::string runFolder(const std::string& path) {
    std::string folder = getFolderPart(path);
    return folder.empty() ? std::string(".") : folder;
}

// A name of this process's own in the scene's folder, so that two renders of one scene at the
// same time do not write into each other's file.
std::string temporaryName(const std::string& folder, const std::string& stem) {
    return folder + "." + stem + "-" + std::to_string(::getpid()) + "-part.png";
}

// Called before POV-Ray starts, so that a long render is not lost to a missing folder.
void checkPictureFolder(const std::string& picture) {
    std::string folder = runFolder(picture);
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw RenderError(RenderErrorKind::Failed, "cannot write the picture " + picture + ": there is no folder " + folder);
}

void movePicture(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    // rename cannot move between file systems, as when the picture goes to another disk than the
    // scene's.
    if (error == std::errc::cross_device_link) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
        if (!error) fs::remove(from, error);
    }
    if (error) {
        fs::remove(from, error);
        throw RenderError(RenderErrorKind::Failed, "cannot write the picture " + to + ": " + error.message());
    }
}

[[noreturn]] void throwFailure(const std::string& messages, int status) {
    // A parse error is reported first, whatever the exit status, since it can name a file and
    // line.
    if (std::optional<ParseErrorReport> parse = findParseError(messages)) {
        std::string where = parse->file;
        if (parse->line > 0) where += " line " + std::to_string(parse->line);
        throw RenderError(RenderErrorKind::ParseError,
                          "POV-Ray cannot read the scene: " + (where.empty() ? "" : where + ": ") + parse->message,
                          parse->file, parse->line);
    }
    std::string summary = failureSummary(messages);
    // Follows the numbering of PovrayProcess::wait: 137 becomes signal 9, while 1 stays an exit
    // status.
    std::string reason = status > 128 ? "was ended by signal " + std::to_string(status - 128)
                                      : "failed (exit status " + std::to_string(status) + ")";
    throw RenderError(RenderErrorKind::Failed, "POV-Ray " + reason + (summary.empty() ? "" : ": " + summary));
}

// The picture being written and the state file POV-Ray keeps beside it while it renders.
void removeTemporaries(const std::vector<PovrayTask>& tasks) {
    for (const PovrayTask& task : tasks) {
        std::error_code ignored;
        fs::remove(task.temporary, ignored);
        fs::remove(withExtension(task.temporary, ".pov-state"), ignored);
    }
}

// Runs the tasks in the folder, at most `parallel` at a time, in their order; reports progress
// over all of them. False when cancelled. Throws RenderError at the first failure, after it has
// stopped the others.
bool runTasks(const std::vector<PovrayTask>& tasks, const std::string& folder, size_t parallel,
              RenderObserver& observer, std::vector<std::string>& pictures) {
    const std::string program = povrayProgram();
    std::vector<RunningTask> running;
    size_t next = 0, finished = 0;
    std::string phase;
    auto report = [&] {
        // Of four frames, one finished and two at 0.5 give (1 + 0.5 + 0.5) / 4 = 0.5.
        double done = static_cast<double>(finished);
        for (const RunningTask& task : running) done += task.share;
        if (tasks.size() > 1) phase = std::to_string(finished) + " of " + std::to_string(tasks.size()) + " frames done";
        observer.renderProgress(done / static_cast<double>(tasks.size()), phase);
    };
    auto stopAll = [&] {
        // The programs must be gone before the files are removed, or they could write them again.
        for (RunningTask& task : running) task.process->stop();
        running.clear(); // waits for each
        removeTemporaries(tasks);
    };

    try {
        while (finished < tasks.size()) {
            // Looked at on every pass; poll waits at most 100 ms, so silent programs do not hold
            // up a cancellation.
            if (observer.cancelRequested()) {
                stopAll();
                return false;
            }
            while (running.size() < parallel && next < tasks.size()) {
                running.push_back({next, std::make_unique<PovrayProcess>(program, tasks[next].arguments, folder), {}, 0});
                ++next;
            }
            std::vector<pollfd> waiting;
            for (const RunningTask& task : running) waiting.push_back({task.process->outputFd(), POLLIN, 0});
            int ready = ::poll(waiting.data(), waiting.size(), 100);
            if (ready < 0 && errno != EINTR)
                throw RenderError(RenderErrorKind::Failed, std::string("cannot follow POV-Ray: ") + std::strerror(errno));
            bool changed = false;
            // waiting[i] belongs to running[i]. Going backwards, erase shifts only entries already
            // handled, so the two still match for the rest.
            for (size_t i = running.size(); i-- > 0;) {
                // revents also reports a closed pipe (POLLHUP), which is how the end of a silent
                // program is noticed.
                if (ready <= 0 || waiting[i].revents == 0) continue;
                RunningTask& task = running[i];
                bool open = task.process->readOutput([&](std::string_view line) {
                    if (std::optional<double> share = renderedShare(line)) {
                        task.share = *share;
                        changed = true;
                    } else if (task.messages.size() < kMessagesKept) {
                        // With several tasks report() overwrites phase with the frame count, so
                        // banners matter only for a single one.
                        if (std::optional<std::string> banner = phaseBanner(line); banner && tasks.size() == 1) {
                            phase = *banner;
                            changed = true;
                        }
                        task.messages.append(line).push_back('\n');
                    }
                });
                if (open) continue;
                int status = task.process->wait();
                const PovrayTask& done = tasks[task.index];
                std::error_code error;
                // Exit status 0 is not enough: a parse error in the messages or an absent picture
                // counts as failure too.
                if (status != 0 || findParseError(task.messages) || !fs::exists(done.temporary, error))
                    throwFailure(task.messages, status);
                movePicture(done.temporary, done.picture);
                pictures.push_back(done.picture);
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
    // Parallel runs finish in varying order; the padded frame numbers let name order follow frame
    // order.
    std::sort(pictures.begin(), pictures.end());
    return true;
}

} // namespace

std::vector<std::string> qualityOptions(const RenderSettings& settings) {
    // -D turns the preview window off and +FN asks for PNG, which fits the ".png" of the
    // temporary.
    std::vector<std::string> options{"+W" + std::to_string(settings.width), "+H" + std::to_string(settings.height),
                                     "-D", "+FN"};
    if (settings.antialias) options.push_back("+A0.3");
    return options;
}

int processorCount() {
    cpu_set_t set;
    // Counts the processors this process may run on, which can be fewer than the machine has. The
    // fallback below may report 0 when the number is unknown, hence its lower bound of 1.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

RenderResult renderPicture(const PictureRequest& request, RenderObserver& observer) {
    std::string folder = getFolderPart(request.scene);
    std::string picture = request.picture.empty() ? withExtension(request.scene, ".png") : request.picture;
    checkPictureFolder(picture);
    std::string sceneFile = getFilePart(request.scene);
    std::string temporary = temporaryName(folder, withExtension(sceneFile, ""));

    PovrayTask task{{"+I" + sceneFile, "+O" + getFilePart(temporary)}, temporary, picture};
    for (std::string& option : qualityOptions(request.settings)) task.arguments.push_back(std::move(option));
    RenderResult result;
    result.cancelled = !runTasks({task}, runFolder(request.scene), 1, observer, result.pictures);
    return result;
}

RenderResult renderFrames(const FramesRequest& request, RenderObserver& observer) {
    std::string folder = getFolderPart(request.settingsFile);
    std::string base = request.pictureBase.empty() ? withExtension(request.settingsFile, ".png") : request.pictureBase;
    checkPictureFolder(base);
    FrameRange animation = readFrameRange(request.settingsFile);
    FrameRange frames = request.frames.value_or(animation);
    // Past this check there is at least one frame, so tasks is not empty and at least one program
    // may run.
    checkFramesInAnimation(frames, animation);

    std::string settingsFile = getFilePart(request.settingsFile);
    std::string temporary = temporaryName(folder, withExtension(settingsFile, ""));
    std::vector<PovrayTask> tasks;
    for (int frame = frames.first; frame <= frames.last; ++frame) {
        // The settings file comes first so that the options after it override it. +SF and +EF pick
        // one frame of the whole animation. POV-Ray adds the frame number to the +O name itself,
        // and framePictureName has to arrive at the same name: ".fly-812-part.png", frame 3 of 24,
        // becomes ".fly-812-part03.png". +WT1 gives each program one thread, as the frames already
        // run side by side.
        PovrayTask task{{settingsFile, "+SF" + std::to_string(frame), "+EF" + std::to_string(frame),
                         "+O" + getFilePart(temporary), "+WT1"},
                        framePictureName(temporary, frame, animation.last),
                        framePictureName(base, frame, animation.last)};
        for (std::string& option : qualityOptions(request.settings)) task.arguments.push_back(std::move(option));
        tasks.push_back(std::move(task));
    }
    // A jobs value of 0 or less means one program per processor.
    size_t parallel = static_cast<size_t>(request.jobs > 0 ? request.jobs : processorCount());
    RenderResult result;
    result.cancelled =
        !runTasks(tasks, runFolder(request.settingsFile), std::min(parallel, tasks.size()), observer, result.pictures);
    return result;
}

} // namespace vellomar::render
