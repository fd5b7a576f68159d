#pragma once

#include <string>
#include <string_view>

namespace vellomar::gui {

// The value of switch "/letter" in a command line of switches separated by single blanks. The
// value ends one character before the next slash (that character is normally the separating
// blank), so "/iC:\a.dxf/lF" gives "C:\a.dx" for "i". Empty when the switch is absent.
std::string getSwitch(std::string_view commandLine, char letter);

} // namespace vellomar::gui
