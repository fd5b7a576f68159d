#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// Text written between double quotes in POV-Ray: "\" and the double quote are escaped, so that
// text from a drawing can neither end the string early nor add statements to the scene.
std::string povStringBody(std::string_view text);

// POV-Ray 3.7 stops at a longer string literal with "String too long".
inline constexpr size_t kMaxPovString = 255;

// The text as a POV-Ray string expression: a literal in double quotes, escaped as above, or, when
// that would be too long, concat() of literals that are not ("...", never an escape cut in two).
std::string povString(std::string_view text);

// A file name as an #include opens it. POV-Ray takes the text of a string literal there as it
// stands, but for an escaped double quote ("a\\b.inc" looks for a file with two backslashes), and
// reads every escape in a string expression: a name with a backslash is written as concat() of
// escaped literals, any other as a literal (povString).
std::string povIncludeName(std::string_view fileName);

// Whether POV-Ray 3.7 can open a file of this name: it reads file names as ASCII and turns every
// other byte into a blank, so a name must hold printable ASCII alone.
bool povrayOpensFileName(std::string_view fileName);

} // namespace vellomar
