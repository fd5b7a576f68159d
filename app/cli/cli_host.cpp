/*
 * Answers a conversion's questions from the command line's options and draws its progress on
 * standard error. showProgress only stores the fraction; the bar is drawn by showStatus, which
 * joins that fraction with its message. Whoever prints other output calls finishProgress first, as
 * warn does itself.
 */
#include "cli_host.h"

#include "progress_bar.h"

#include <cstdio>

namespace vellomar {

CliHost::CliHost(const CliOptions& options, bool progressOnTerminal)
    : options_(options), progress_(progressOnTerminal) {}

void CliHost::showStatus(std::string_view message) {
    if (!progress_) return;
    auto now = std::chrono::steady_clock::now();
    // A message that comes within 100 ms of the last draw is dropped, not kept for later, so a
    // fast run is not slowed by the terminal.
    if (now - lastDraw_ < std::chrono::milliseconds(100)) return;
    lastDraw_ = now;
    status_.assign(message);
    drawProgress();
}

void CliHost::showProgress(uint64_t bytesRead, uint64_t totalBytes) {
    // With a total of 0 the earlier fraction stays, which avoids a division by zero.
    if (totalBytes > 0) fraction_ = static_cast<double>(bytesRead) / static_cast<double>(totalBytes);
}

void CliHost::drawProgress() {
    drawProgressBar(fraction_, status_);
    progressShown_ = true;
}

void CliHost::finishProgress() {
    if (!progressShown_) return;
    clearProgressBar();
    progressShown_ = false;
}

void CliHost::warn(std::string_view message) {
    finishProgress();
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "vellomar-cli: warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

std::optional<std::string> CliHost::askOutputPath(std::string_view) { return options_.scene; }

std::string CliHost::askObjectName(std::string_view) { return options_.objectName; }

} // namespace vellomar
