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

} // namespace vellomar
