#pragma once

#include <array>

namespace vellomar {

// Whether a triangle may have no area left once its corners are written with a relative rounding
// of up to `rounding` (one of the two below). POV-Ray leaves a triangle without area out of its
// mesh and refuses a mesh that has no other. A triangle this thin lies far below anything a render
// shows, so leaving it out loses nothing.
using Point3 = std::array<double, 3>;
bool mayBeFlatWhenWritten(const Point3& a, const Point3& b, const Point3& c, double rounding);

// Half a unit of the last significant digit: of a double as the converters write it (15 digits),
// and of a single (7 digits).
inline constexpr double kDoubleRounding = 5e-15;
inline constexpr double kSingleRounding = 5e-7;

} // namespace vellomar
