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
// drawing "C:\a.dx". The joined form cuts a value at its second slash and so cannot carry the
// paths of this system; two forms therefore take a whole argument as the value:
//   an absolute path right after the letter: "/i/home/me/house.dxf";
//   a switch standing alone, followed by its value: "/i" "../drawings/house.dxf".
Switches readSwitches(const std::vector<std::string>& arguments);

} // namespace vellomar::gui
