#include "convert/flat_triangle.h"

#include <algorithm>
#include <cmath>

namespace vellomar {

bool mayBeFlatWhenWritten(const Point3& a, const Point3& b, const Point3& c, double rounding) {
    double u[3], w[3];
    double magnitude = 0; // squared: the largest magnitudes of the three coordinates
    for (int i = 0; i < 3; ++i) {
        u[i] = b[i] - a[i];
        w[i] = c[i] - a[i];
        const double largest = std::max(std::max(std::fabs(a[i]), std::fabs(b[i])), std::fabs(c[i]));
        magnitude += largest * largest;
    }
    const double cross[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double area = cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2];
    const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];

    // Rounding moves an edge by at most d, d^2 <= 4 rounding^2 magnitude, and the cross product by
    // at most d (|u| + |w|) + d^2. Most triangles are far from thin and far larger than d: with
    // d below a millionth of the shorter edge, an angle's sine above 5e-6 keeps an area.
    const double shift = 4 * rounding * rounding * magnitude;
    if (shift <= 1e-12 * std::min(uu, ww) && area > 2.5e-11 * uu * ww) return false;

    // Otherwise the bound itself, from how far rounding may move each edge: twice the moves of
    // the cross product, and a few units of the last place for POV-Ray's own arithmetic.
    double shiftU = 0, shiftW = 0;
    for (int i = 0; i < 3; ++i) {
        const double moveA = rounding * std::fabs(a[i]);
        const double moveU = moveA + rounding * std::fabs(b[i]);
        const double moveW = moveA + rounding * std::fabs(c[i]);
        shiftU += moveU * moveU;
        shiftW += moveW * moveW;
    }
    const double lengthU = std::sqrt(uu), lengthW = std::sqrt(ww);
    const double du = std::sqrt(shiftU), dw = std::sqrt(shiftW);
    const double bound = 2 * (du * lengthW + lengthU * dw + du * dw) + 1e-15 * lengthU * lengthW;
    return area <= bound * bound;
}

} // namespace vellomar
