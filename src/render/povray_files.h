#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellomar::render {

// How POV-Ray 3.7 is handed the files of a run, in the one way every front end uses (the command
// line, the window's preview, the frames of an animation, a cluster's job script).
//
// POV-Ray reads the file names of its options as ASCII: it opens no file whose name holds any
// other byte, and ends a name that is not quoted at a blank, ";", "=", "#" or a quote. So the scene
// is handed over as an open descriptor, which every name allows, and the pictures it writes get
// names of the renderer's own choosing, quoted as its option parser takes them.

// The descriptor number under which POV-Ray reads its scene, and the option that names it:
// "+I/dev/fd/3". POV-Ray then names the scene "/dev/fd/3" in its messages (see shownFileName).
inline constexpr int kSceneDescriptor = 3;
std::string sceneInputOption();

// A file name as POV-Ray's options and settings files take it: unchanged when it holds only
// letters, digits and "._-+/", otherwise in double quotes, or in single quotes when it holds a
// double one. nullopt when no quoting holds it: it holds both quote characters, or a byte outside
// printable ASCII.
std::optional<std::string> povrayQuoted(std::string_view fileName);

// A file option for POV-Ray: ("+O", "my picture.png") gives +O"my picture.png". Throws RenderError
// when POV-Ray cannot be handed the name (povrayQuoted).
std::string fileOption(std::string_view option, std::string_view fileName);

// The file that a place in POV-Ray's messages names, as the user knows it: the scene's own file
// name where POV-Ray names the descriptor it read the scene from.
std::string shownFileName(std::string_view reported, std::string_view sceneFile);

} // namespace vellomar::render
