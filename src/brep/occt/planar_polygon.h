#pragma once

#include "acis/acis_body.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vellomar {

// A face on a plane bounded by one loop of straight edges that turns one way only: its corners in
// the loop's order, fanned into triangles without the kernel (most faces of CAD's boxes and
// extrusions are such). Returns false for any other face.
bool convexPlanarCorners(const AcisModel& model, const AcisFace& face, std::vector<AcisPoint>& corners);

} // namespace vellomar
