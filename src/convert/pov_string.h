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

} // namespace vellomar
