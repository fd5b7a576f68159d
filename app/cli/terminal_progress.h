#pragma once

#include "render/render_observer.h"

#include <chrono>

namespace vellomar {

// A render's progress as a bar on the terminal, redrawn at most ten times a second. A signal that
// the program watches (Ctrl-C, SIGTERM, SIGHUP: watchSignals) asks the render to stop.
class TerminalProgress : public render::RenderObserver {
public:
    explicit TerminalProgress(bool shown);
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void renderProgress(double fraction, std::string_view phase) override;
    bool cancelRequested() override;

    // Clears the bar before other output.
    void finish();

protected:
    bool shown() const { return shown_; }

private:
    bool shown_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
};

} // namespace vellomar
