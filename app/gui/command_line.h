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
    std::string drawing; // an argument that names an existing file (a file manager's "Open with")
    std::string refused; // why a switch was refused; that switch is then empty
};

// The arguments joined by single blanks: the command line as one text.
std::string joinArguments(const std::vector<std::string>& arguments);

// True for a switch value "T" or "F" in either case.
bool switchIs(const std::string& value, char letter);

// Reads the switches. The letters and the T/F values go without regard to case. An argument that
// names an existing file is that drawing, whatever it begins with; an argument that holds several
// switches ("/ihouse.dxf /oout.pov /qT", as a shortcut passes them) is split at the blanks before
// them. The rest is read as one command line with getSwitch, so "/iC:\a.dxf/lF" names the drawing
// "C:\a.dx". The joined form cuts a value at its second slash and so cannot carry the paths of this
// system; two forms therefore take a whole argument as the value:
//   an absolute path right after the letter: "/i/home/me/house.dxf";
//   a switch standing alone, followed by its value: "/i" "../drawings/house.dxf".
// A scene path that the joined form would cut ("/oout/h.pov" would write "ou.pov") is refused
// rather than written elsewhere.
Switches readSwitches(const std::vector<std::string>& arguments);

} // namespace vellomar::gui
