/*
 * Shows a render's progress and turns Ctrl-C into a request that the render can poll through
 * cancelRequested. The constructor installs the signal handler and the destructor puts the
 * previous one back, so objects of this type must end in the reverse order of their creation. They
 * share one interrupted flag.
 */
#include "terminal_progress.h"

#include "progress_bar.h"

#include <atomic>

namespace vellomar {
namespace {

std::atomic<bool> interrupted{false};

// A signal handler may do very little, so it just sets the flag.
void onInterrupt(int) { interrupted = true; }

} // namespace

TerminalProgress::TerminalProgress(bool shown) : shown_(shown) {
    // Clears a Ctrl-C left from an earlier object, which would otherwise cancel this render at
    // once.
    interrupted = false;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigaction(SIGINT, &action, &previous_);
}

TerminalProgress::~TerminalProgress() {
    finish();
    sigaction(SIGINT, &previous_, nullptr);
}

void TerminalProgress::renderProgress(double fraction, std::string_view phase) {
    if (!shown_) return;
    auto now = std::chrono::steady_clock::now();
    // A fraction of 1 is exempt from the limit, so the full bar is drawn even right after another
    // draw.
    if (now - lastDraw_ < std::chrono::milliseconds(100) && fraction < 1) return;
    lastDraw_ = now;
    drawProgressBar(fraction, phase);
    drawn_ = true;
}

bool TerminalProgress::cancelRequested() { return interrupted; }

void TerminalProgress::finish() {
    if (drawn_) clearProgressBar();
    drawn_ = false;
}

} // namespace vellomar
