#pragma once

#include <string_view>
#include <vector>

namespace vellomar {

// Small readings of plain text that the layers share.

// The text without the blanks and tabs around it.
inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The lines of a program's output or a settings file, ended by LF or CR LF (the CR is no part of
// the line); a last line without an end counts, an empty text has none.
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace vellomar
