/*
 * Answers a conversion's questions from the command line's options and draws its progress on one
 * line. showProgress only stores the fraction and showStatus draws, so a new fraction appears with
 * the next status that gets through. Warnings and the check before writing clear the line first,
 * so that their text does not run into the bar. expectFrames has to be called before the run
 * reaches checkBeforeWriting, which otherwise checks nothing.
 */
#include "cli_host.h"

#include "progress_bar.h"
#include "signal_watch.h"
#include "usage_error.h"

#include <cstdio>
#include <string>

namespace vellomar {

CliHost::CliHost(const CliOptions& options, bool progressOnTerminal)
    : options_(options), progress_(progressOnTerminal) {}

void CliHost::showStatus(std::string_view message) {
    if (!progress_) return;
    auto now = std::chrono::steady_clock::now();
    // The bar is redrawn at most ten times a second. A status that comes sooner is dropped, not
    // kept for later.
    if (now - lastDraw_ < std::chrono::milliseconds(100)) return;
    lastDraw_ = now;
    status_.assign(message);
    drawProgress();
}

void CliHost::showProgress(uint64_t bytesRead, uint64_t totalBytes) {
    // A total of 0 would mean a division by zero; the fraction then stays as it was.
    if (totalBytes > 0) fraction_ = static_cast<double>(bytesRead) / static_cast<double>(totalBytes);
}

void CliHost::drawProgress() {
    drawProgressBar(fraction_, status_);
    progressShown_ = true;
}

void CliHost::finishProgress() {
    // Nothing is written when no bar is up, so this can be called at any time and more than once.
    if (!progressShown_) return;
    clearProgressBar();
    progressShown_ = false;
}

bool CliHost::stopRequested() { return caughtSignal() != 0; }

void CliHost::warn(std::string_view message) {
    finishProgress();
    // A string_view need not end in a zero, so the length goes along; the star in %.*s takes an
    // int.
    std::fprintf(stderr, "vellomar-cli: warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

std::optional<std::string> CliHost::askOutputPath(std::string_view) { return options_.scene; }

std::string CliHost::askObjectName(std::string_view) { return options_.objectName; }

void CliHost::expectFrames(std::optional<render::FrameRange> range) {
    framesExpected_ = true;
    frames_ = range;
}

void CliHost::checkBeforeWriting(const SceneState& state) {
    if (!framesExpected_) return;
    finishProgress();
    // The animation settings give frames 1 to frameCount when the camera or its target moves.
    if (!state.cameraPathFound && !state.targetPathFound)
        throw UsageError(options_.drawing + " has no camera path, so there are no frames to render: leave out "
                                            "--frames (--render alone renders one picture)");
    // Without a range all frames are meant and there is no bound to test. Comparing last is
    // enough, because frameRange has refused a range that starts below 1 or runs backwards.
    if (frames_ && frames_->last > state.frameCount)
        throw UsageError("--frames " + std::to_string(frames_->first) + "-" + std::to_string(frames_->last) + ": " +
                         options_.drawing + " has frames 1 to " + std::to_string(state.frameCount) +
                         "; give frames within them");
}

} // namespace vellomar
