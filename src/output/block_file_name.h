#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class SceneFiles;

// The file name (without folder) of a block's include file, which lies in the folder of the scene
// file: the block name followed by ".inc". A name that POV-Ray could not open by that
// file name (a byte outside printable ASCII), that other systems refuse in file names (one of
// * ? < > : " |, as in the anonymous "*U2") or that is too long for a file name with its backup's
// ".bak" is replaced by its escaped form (escapedPovName), shortened to fit: "*U2" -> "V__2AU2.inc".
//
// A block whose file would take the name of one of the scene's own files (for house.pov: house.pov,
// house.inc, houseT.inc, as SceneFiles names them) or of an include file that the texture library includes and POV-Ray looks
// for in the scene's folder first (colors.inc, textures.inc, finish.inc) is written under its
// escaped form followed by "_B" instead: block "house" -> "V_house_B.inc". Names are compared ignoring the case
// of ASCII letters, as some file systems do.
//
// A name that could reach outside the folder or names no file at all (empty, a "/" or "\", "..",
// a control character) is a BadInput error naming the block: nothing is created, renamed or
// backed up for it.
std::string blockFileName(std::string_view blockName, const SceneFiles& files);

// A block and a layer of the same name would share one identifier in POV-Ray's single name space,
// and the block's declaration would replace the layer's texture: a BadInput error naming both.
[[noreturn]] void throwBlockLayerClash(std::string_view name);

} // namespace vellomar
