#pragma once

namespace vellomar {

// Whether a triangle may have no area left once its corners are written with a relative rounding
// of up to `rounding` (5e-15 for 15 significant digits, 5e-7 for 7). POV-Ray leaves a triangle
// without area out of its mesh and refuses a mesh that has no other. A triangle this thin lies far
// below anything a render shows, so leaving it out loses nothing.
bool mayBeFlatWhenWritten(const double (&a)[3], const double (&b)[3], const double (&c)[3], double rounding);

} // namespace vellomar
