/*
 * Accepts a name by its characters first and looks it up among the reserved words last, so "2box"
 * fails on its digit and "box" only on the lookup.
 */
#include "object_name.h"

#include "convert/pov_identifier.h"

namespace vellomar::gui {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// The qualified name reaches the function of the outer namespace; unqualified, the call would find
// this one and recurse without end.
bool isPovReservedWord(std::string_view word) { return vellomar::isPovReservedWord(word); }

bool isValidPovIdentifier(std::string_view name) {
    if (name.empty() || !(isAsciiLetter(name[0]) || name[0] == '_')) return false;
    for (char c : name)
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_') return false;
    return !isPovReservedWord(name);
}

} // namespace vellomar::gui
