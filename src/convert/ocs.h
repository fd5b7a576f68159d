#pragma once

#include "convert/affine.h"

namespace vellomar {

// The object coordinate system of an entity with the extrusion direction `normal` (groups
// 210/220/230): its x axis by DXF's arbitrary-axis rule, its z axis the normal, both unit length.
// The map takes points of the entity's plane (its OCS) to the drawing's axes.
struct Ocs {
    Vec3 x, y, z;
    bool isWorld; // the normal is the drawing's z axis: points need no mapping

    Affine toWorld() const { return Affine::withAxes(x, y, z); }
    Vec3 apply(const Vec3& p) const { return isWorld ? p : (p[0] * x) + (p[1] * y) + (p[2] * z); }
};

// A normal of length 0 is DXF's default (0, 0, 1).
Ocs ocsOf(const Vec3& normal);

} // namespace vellomar
