#pragma once

#include <array>

namespace vellomar {

// Whether a triangle may have no area left once its corners are written with a relative rounding
// of up to `rounding` (5e-15 for 15 significant digits, 5e-7 for 7). POV-Ray leaves a triangle
// without area out of its mesh and refuses a mesh that has no other. A triangle this thin lies far
// below anything a render shows, so leaving it out loses nothing.
using Point3 = std::array<double, 3>;
bool mayBeFlatWhenWritten(const Point3& a, const Point3& b, const Point3& c, double rounding);

} // namespace vellomar
