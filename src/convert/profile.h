#pragma once

#include "convert/object_branch.h"

namespace vellomar {

// The "prism" and "lathe" branches: an outline of points (x, y, z in threes from body item 5, z
// never read) up to the first item that is not a number, closed by its first point, with a linear
// spline when item 4 is 0 and a quadratic one (led by the last point as control point) otherwise.
// The prism sweeps from height item 2 to item 2 + item 3. Returns 5 + 3 × the number of points.
// An outline without any point is a SubscriptOutOfRange error; a prism needs two points (three
// for a quadratic spline) and a lathe's points must not lie left of its axis (x below 0), else
// BadInput.
int readProfile(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);

} // namespace vellomar
