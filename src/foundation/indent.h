#pragma once

#include <string>

namespace vellomar {

// Five blanks per nesting level; nothing for a level of 0 or below.
std::string indent(int level);
void appendIndent(std::string& out, int level);

} // namespace vellomar
