/*
 * Draws and erases a one-line progress bar on standard error, returning to the start of the line
 * instead of ending it.
 */
#include "progress_bar.h"

#include <cstdio>
#include <string>

namespace vellomar {

void drawProgressBar(double fraction, std::string_view text) {
    constexpr int kWidth = 30;
    if (fraction < 0) fraction = 0;
    if (fraction > 1) fraction = 1;
    // Rounds down: 0.42 * 30 = 12.6 gives 12 filled cells and 18 dots.
    int filled = static_cast<int>(fraction * kWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::string shown(text.substr(0, 40));
    std::fprintf(stderr, "\r[%s] %3d%%  %-40s", bar.c_str(), static_cast<int>(fraction * 100), shown.c_str());
    std::fflush(stderr);
}

void clearProgressBar() {
    // The drawn line takes 79 columns with its text cut to 40 bytes, so 80 blanks cover it.
    std::fprintf(stderr, "\r%80s\r", "");
    std::fflush(stderr);
}

} // namespace vellomar
