#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// A text from the drawing as messages quote it: in double quotes, control characters written as
// \xHH, and a text longer than kQuotedLength characters cut there and followed by "..." and its
// length, so that a name thousands of characters long leaves a message one can read:
// "LLLL...LLLL..." (3000 characters).
inline constexpr size_t kQuotedLength = 60;
std::string quotedText(std::string_view text);

} // namespace vellomar
