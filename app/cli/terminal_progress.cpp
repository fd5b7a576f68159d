/*
 * Shows a render's progress as a bar and turns a caught signal into a request to cancel; drawn_
 * remembers whether there is a bar to clear.
 */
#include "terminal_progress.h"

#include "progress_bar.h"
#include "signal_watch.h"

namespace vellomar {

TerminalProgress::TerminalProgress(bool shown) : shown_(shown) {}

TerminalProgress::~TerminalProgress() { finish(); }

void TerminalProgress::renderProgress(double fraction, std::string_view phase) {
    if (!shown_) return;
    auto now = std::chrono::steady_clock::now();
    // A finished render skips the wait, so the full bar is drawn.
    if (now - lastDraw_ < std::chrono::milliseconds(100) && fraction < 1) return;
    lastDraw_ = now;
    drawProgressBar(fraction, phase);
    drawn_ = true;
}

bool TerminalProgress::cancelRequested() { return caughtSignal() != 0; }

void TerminalProgress::finish() {
    if (drawn_) clearProgressBar();
    drawn_ = false;
}

} // namespace vellomar
