#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// Whether POV-Ray, run from the scene's folder on this machine, can open a text object's font
// file: a path is taken as it stands (relative to the scene's folder), a bare name is also looked
// for in the library paths of POV-Ray's settings (/etc/povray/3.7/povray.ini, ~/.povray/3.7/povray.ini),
// where Debian's POV-Ray keeps the fonts it ships.
bool povrayFindsFont(std::string_view font, const std::string& sceneFolder);

} // namespace vellomar
