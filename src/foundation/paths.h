#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// A path splits at its last "/", as the system splits it: "\" is a character of a file name like
// any other ("a\b.pov" is a file in the current folder, whose side files are "a\b.inc", ...).
// The folder part keeps its trailing separator: getFolderPart(p) + getFilePart(p) == p.
std::string getFolderPart(std::string_view path);
std::string getFilePart(std::string_view path);

// The path without its last four characters (normally ".pov" or ".dxf"); empty when shorter.
std::string withoutExtension(std::string_view path);

// Whether the text ends in the suffix, ASCII letters of either case alike: "house.DXF", ".dxf".
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

// The scene path for one a person gives (a dialog, a switch, an option): every output name is the
// scene path without its last four characters, so it ends in ".pov" (any case), appended when not.
std::string scenePathFor(std::string path);

} // namespace vellomar
