#include "convert/ocs.h"

#include <cmath>

namespace vellomar {

Ocs ocsOf(const Vec3& normal) {
    const double size = length(normal);
    if (!(size > 0) || (normal[0] == 0 && normal[1] == 0 && normal[2] > 0))
        return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true};
    const Vec3 z = (1 / size) * normal;
    // Near the poles the x axis comes from the world's y axis, elsewhere from its z axis.
    constexpr double kPole = 1.0 / 64;
    const Vec3 from = std::fabs(z[0]) < kPole && std::fabs(z[1]) < kPole ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    Vec3 x = cross(from, z);
    x = (1 / length(x)) * x;
    const Vec3 y = cross(z, x);
    return {x, y, z, false};
}

} // namespace vellomar
