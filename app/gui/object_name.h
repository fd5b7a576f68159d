#pragma once

#include <string_view>

namespace vellomar::gui {

// True for a name POV-Ray accepts as an identifier of its own: a letter or "_", then letters,
// digits and "_" (ASCII only), and none of POV-Ray's reserved words ("box", "red", "x").
bool isValidPovIdentifier(std::string_view name);

// True for a reserved word of POV-Ray 3.7: a keyword, directive, function or built-in value.
bool isPovReservedWord(std::string_view word);

} // namespace vellomar::gui
