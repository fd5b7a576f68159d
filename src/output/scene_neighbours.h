#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellomar {
class SceneFiles;

// Two scenes in one folder must never change each other's files. The other scenes are the .pov
// files of the scene's folder that the converter wrote (their first line includes their own
// texture library); a scene of the user's own that includes a converted file is none. A BadInput
// error names the file, the other scene and this one when one of `outputs` (the paths this run
// would put in place) is a file that another scene includes: a block file of the basic output that
// a scene converted beside it uses too, or a scene whose name makes its files those of another
// ("houseT.pov" writes "houseT.inc", house.pov's library). Called before any file is replaced.
void refuseFilesOfOtherScenes(const SceneFiles& files, const std::vector<std::string>& outputs);

// The file names that the #include lines of a scene's text name, as POV-Ray reads them: a string
// literal as it stands but for "\"", a concat() of literals with their escapes read.
std::vector<std::string> includedFiles(std::string_view sceneText);

} // namespace vellomar
