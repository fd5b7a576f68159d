#pragma once

#include <string>
#include <vector>

namespace vellomar::gui {

// The program's switches: /i drawing, /o scene file (converts without dialogs), /l F (no layer
// surfaces), /q T (report the counts and end). Empty when absent.
struct Switches {
    std::string input;
    std::string output;
    std::string layers;
    std::string quit;
};

// The arguments joined by single blanks: the command line as one text.
std::string joinArguments(const std::vector<std::string>& arguments);

// Reads the switches from the joined command line with getSwitch, so "/iC:\a.dxf/lF" names the
// drawing "C:\a.dx". A switch may also stand alone as an argument ("/i" "/home/me/a.dxf"): the
// next argument is then its value, whole, since the joined form cuts a value at its second slash
// and so cannot carry the paths of this system.
Switches readSwitches(const std::vector<std::string>& arguments);

} // namespace vellomar::gui
