#pragma once

#include <string_view>

namespace vellomar {

// One line on standard error, drawn over itself: "[#####.....]  42%  text".
void drawProgressBar(double fraction, std::string_view text);
// Clears that line before other output.
void clearProgressBar();

} // namespace vellomar
