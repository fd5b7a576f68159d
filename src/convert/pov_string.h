#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// Text written between double quotes in POV-Ray: "\" and the double quote are escaped, so that
// text from a drawing can neither end the string early nor add statements to the scene.
std::string povStringBody(std::string_view text);

} // namespace vellomar
