#pragma once

#include <string>

namespace vellomar {

// Five blanks per nesting level; nothing for a level of 0 or below. Levels deeper than
// kDeepestIndent, which no drawing drawn by hand reaches, share its width (200 blanks), so that
// groups nested a thousand deep do not make lines thousands of blanks long.
inline constexpr int kDeepestIndent = 40;
std::string indent(int level);
void appendIndent(std::string& out, int level);

} // namespace vellomar
