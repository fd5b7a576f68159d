/*
 * Renders what a conversion wrote, on this machine, and turns the outcome into a message and an
 * exit status. renderConverted chooses between the frames of an animation and a single picture,
 * waits for the result and sorts it into finished, stopped or failed. Finished pictures are named
 * on standard output; the other outcomes are told on standard error. The helpers for numbers,
 * sizes, settings and reports also serve the option reader and the cluster submission, so a change
 * to them reaches further than the render.
 */
#include "cli_render.h"

#include "exit_status.h"
#include "signal_watch.h"
#include "terminal_progress.h"

#include "foundation/paths.h"
#include "render/povray_process.h"
#include "render/povray_render.h"
#include "render/render_error.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace vellomar {

std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number that fits an int: "12a", " 12", "+12" and an empty text
    // give nothing. A minus sign is accepted, so callers have to check the range themselves.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<render::RenderSettings> parseRenderSize(std::string_view text) {
    size_t x = text.find_first_of("xX");
    if (x == text.npos) return std::nullopt;
    // "800x600" is cut at position 3 into 800 and 600. A second x, as in "800x600x2", stays in the
    // height and makes parseNumber refuse it.
    std::optional<int> width = parseNumber(text.substr(0, x)), height = parseNumber(text.substr(x + 1));
    constexpr int kLargest = 16384;
    // The tests for missing numbers come first, since || stops there before an empty optional is
    // read. Both sides have to lie between 1 and 16384.
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargest || *height > kLargest) return std::nullopt;
    render::RenderSettings settings;
    settings.width = *width;
    settings.height = *height;
    return settings;
}

bool checkRendererPresent() {
    std::string program = render::povrayProgram();
    // An empty result from findProgram means that the program was not found.
    if (!render::findProgram(program).empty()) return true;
    std::fprintf(stderr, "vellomar-cli: %s\n", render::povrayMissingMessage(program).c_str());
    return false;
}

std::optional<std::string> findAnimationSettings(const RunResult& converted) {
    // An empty path means that the conversion gave no settings for an animation. The message is
    // printed here, so callers need only return their failure status.
    if (!converted.animationSettings.empty()) return converted.animationSettings;
    std::fprintf(stderr, "vellomar-cli: %s: the drawing has no camera path, so there are no frames to "
                         "render (--render alone renders the picture)\n",
                 converted.outputPath.c_str());
    return std::nullopt;
}

namespace {

// A render a signal stopped: Ctrl-C cancels it, another signal stops it; the status says which.
int reportStopped() {
    int signal = caughtSignal();
    // 0 means that no signal was caught although the render was stopped; it is reported like
    // Ctrl-C.
    if (signal == SIGINT || signal == 0) {
        std::fprintf(stderr, "vellomar-cli: rendering cancelled\n");
        return kExitInterrupted;
    }
    std::fprintf(stderr, "vellomar-cli: rendering stopped by %s\n", signalName(signal).c_str());
    return exitStatusForSignal(signal);
}

} // namespace

int renderConverted(const RunResult& converted, const RenderChoice& choice, bool progressOnTerminal) {
    TerminalProgress progress(progressOnTerminal);
    int status = 0;
    try {
        render::RenderResult result;
        if (choice.frames) {
            std::optional<std::string> settingsFile = findAnimationSettings(converted);
            if (!settingsFile) return kExitFailure;
            render::FramesRequest request{*settingsFile, choice.picture, choice.settings, choice.range, choice.jobs};
            result = render::renderFrames(request, progress);
        } else {
            result = render::renderPicture({converted.outputPath, choice.picture, choice.settings}, progress);
        }
        // The progress ends before a result is printed, here and in both handlers below, so that
        // the message does not share its line.
        progress.finish();
        if (result.cancelled) {
            status = reportStopped();
        } else if (result.pictures.size() == 1) {
            std::printf("Rendered %s\n", result.pictures.front().c_str());
        } else if (!result.pictures.empty()) {
            reportFrames(result.pictures);
        }
    } catch (const render::RenderError& error) {
        progress.finish();
        // Ctrl-C reaches POV-Ray too, which may end before the render notices the cancel.
        if (progress.cancelRequested()) {
            // The error only follows from the interruption then, so its text is left out and the
            // status tells of the signal.
            status = reportStopped();
        } else {
            std::fprintf(stderr, "vellomar-cli: %s\n", error.what());
            status = kExitFailure;
        }
    } catch (const std::exception& error) {
        progress.finish();
        std::fprintf(stderr, "vellomar-cli: %s\n", error.what());
        status = kExitFailure;
    }
    return status;
}

// The list must hold at least one picture, because front and back of an empty vector are
// undefined. Only the two ends are named, which keeps a long animation to one line.
void reportFrames(const std::vector<std::string>& pictures) {
    std::printf("Rendered %zu frames: %s ... %s\n", pictures.size(), pictures.front().c_str(), pictures.back().c_str());
}

} // namespace vellomar
