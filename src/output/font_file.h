#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// Whether POV-Ray, run from the scene's folder on this machine, can open a text object's font
// file: a path is taken as it stands (relative to the scene's folder), a bare name is also looked
// for in the library paths of POV-Ray's settings (/etc/povray/3.7/povray.ini, ~/.povray/3.7/povray.ini),
// where Debian's POV-Ray keeps the fonts it ships.
bool povrayFindsFont(std::string_view font, const std::string& sceneFolder);

// The font that POV-Ray ships (on every system it runs on) which text objects rendered on this
// machine use in place of the default font where that is missing: Times Roman.
inline constexpr std::string_view kShippedFont = "timrom.ttf";

// The font for text objects when the user named none and the scene is to be rendered here: the
// default font where POV-Ray finds it, otherwise kShippedFont where POV-Ray has that, otherwise
// the default still (and the run warns of it).
std::string defaultFontHere(const std::string& sceneFolder);

} // namespace vellomar
