#include "convert/flat_triangle.h"

#include <cmath>

namespace vellomar {

bool mayBeFlatWhenWritten(const double (&a)[3], const double (&b)[3], const double (&c)[3], double rounding) {
    double u[3], w[3];
    double shiftU = 0, shiftW = 0; // squared: how far rounding may move the edges u and w
    for (int i = 0; i < 3; ++i) {
        u[i] = b[i] - a[i];
        w[i] = c[i] - a[i];
        const double moveA = rounding * std::fabs(a[i]);
        shiftU += (moveA + rounding * std::fabs(b[i])) * (moveA + rounding * std::fabs(b[i]));
        shiftW += (moveA + rounding * std::fabs(c[i])) * (moveA + rounding * std::fabs(c[i]));
    }
    const double cross[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double area = cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2];
    const double lengthU = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const double lengthW = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    const double du = std::sqrt(shiftU), dw = std::sqrt(shiftW);
    // Moving the edges by du and dw moves their cross product by at most du |w| + |u| dw + du dw;
    // twice that, and a few units of the last place for POV-Ray's own arithmetic.
    const double bound = 2 * (du * lengthW + lengthU * dw + du * dw) + 1e-15 * lengthU * lengthW;
    return area <= bound * bound;
}

} // namespace vellomar
