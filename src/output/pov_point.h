#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// A drawing point, its coordinates copied as text, as POV-Ray's "<x, z, y>": the drawing is Z-up
// and POV-Ray Y-up, so the second and third coordinates change places.
void appendPovPoint(std::string& out, std::string_view x, std::string_view y, std::string_view z);

} // namespace vellomar
