#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// A path splits at its last folder separator; both "/" and "\" count, so that drawings named in
// Windows form and paths of this platform both keep their files together. The folder part keeps
// its trailing separator: getFolderPart(p) + getFilePart(p) == p.
std::string getFolderPart(std::string_view path);
std::string getFilePart(std::string_view path);

// The path without its last four characters (normally ".pov" or ".dxf"); empty when shorter.
std::string withoutExtension(std::string_view path);

} // namespace vellomar
