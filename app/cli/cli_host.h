#pragma once

#include "foundation/conversion_options.h"
#include "render/render_request.h"
#include "run/host.h"

#include <chrono>
#include <optional>
#include <string>

namespace vellomar {

struct CliOptions {
    std::string drawing;
    std::string scene;
    std::string objectName = "defaultobject";
    ConversionOptions conversion;
};

// The unattended front end: answers the run's questions from the options and shows a progress
// bar on standard error when that is a terminal.
class CliHost : public Host {
public:
    CliHost(const CliOptions& options, bool progressOnTerminal);

    void showStatus(std::string_view message) override;
    void showProgress(uint64_t bytesRead, uint64_t totalBytes) override;
    void processEvents() override {}
    void warn(std::string_view message) override;
    // A watched signal stops the run (watchSignals).
    bool stopRequested() override;
    std::optional<std::string> askOutputPath(std::string_view proposedName) override;
    std::string askObjectName(std::string_view defaultName) override;
    // With --frames: a drawing without a camera path, or without the frames asked for, is a
    // UsageError before any file is written.
    void checkBeforeWriting(const SceneState& state) override;

    // The frames that the render after the conversion will ask of the scene (all when no range).
    void expectFrames(std::optional<render::FrameRange> range);

    // Clears the progress line before the final output.
    void finishProgress();

private:
    void drawProgress();

    CliOptions options_;
    bool progress_;
    bool framesExpected_ = false;
    std::optional<render::FrameRange> frames_;
    bool progressShown_ = false;
    double fraction_ = 0;
    std::string status_;
    std::chrono::steady_clock::time_point lastDraw_{};
};

} // namespace vellomar
