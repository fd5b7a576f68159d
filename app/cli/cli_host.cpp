#include "cli_host.h"

#include <cstdio>

namespace vellomar {

CliHost::CliHost(const CliOptions& options, bool progressOnTerminal)
    : options_(options), progress_(progressOnTerminal) {}

void CliHost::showStatus(std::string_view message) {
    if (!progress_) return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastDraw_ < std::chrono::milliseconds(100)) return;
    lastDraw_ = now;
    status_.assign(message);
    drawProgress();
}

void CliHost::showProgress(uint64_t bytesRead, uint64_t totalBytes) {
    if (totalBytes > 0) fraction_ = static_cast<double>(bytesRead) / static_cast<double>(totalBytes);
}

void CliHost::drawProgress() {
    constexpr int kWidth = 30;
    int filled = static_cast<int>(fraction_ * kWidth);
    if (filled > kWidth) filled = kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %3d%%  %-40.40s", bar.c_str(), static_cast<int>(fraction_ * 100), status_.c_str());
    std::fflush(stderr);
    progressShown_ = true;
}

void CliHost::finishProgress() {
    if (!progressShown_) return;
    std::fprintf(stderr, "\r%80s\r", "");
    std::fflush(stderr);
    progressShown_ = false;
}

void CliHost::warn(std::string_view message) {
    finishProgress();
    std::fprintf(stderr, "vellomar-cli: warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

std::optional<std::string> CliHost::askOutputPath(std::string_view) { return options_.scene; }

std::string CliHost::askObjectName(std::string_view) { return options_.objectName; }

} // namespace vellomar
