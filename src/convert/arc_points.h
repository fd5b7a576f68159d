#pragma once

#include "convert/affine.h"

#include <vector>

namespace vellomar {

// Arcs as the points of a polygon close to them: one segment per 7.5 degrees of turn at the most
// (48 for a full circle), at least one per arc. Points are in the plane of the arc, at height z.

// The points of the arc about `centre` from `startDegrees` counter-clockwise to `endDegrees`, both
// ends included (a full circle repeats its first point at the end).
void appendArcPoints(std::vector<Vec3>& out, const Vec3& centre, double radius, double startDegrees,
                     double endDegrees);

// The points between `from` and `to` on the arc that a polyline's bulge (group 42: the tangent of
// a quarter of the arc's angle, positive counter-clockwise) makes of that segment; neither end.
void appendBulgePoints(std::vector<Vec3>& out, const Vec3& from, const Vec3& to, double bulge);

} // namespace vellomar
