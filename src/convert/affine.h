#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace vellomar {

// A point or direction in the drawing's axes (x, y, z; z up).
using Vec3 = std::array<double, 3>;

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 operator-(const Vec3& a) { return {-a[0], -a[1], -a[2]}; }
inline Vec3 operator*(double s, const Vec3& a) { return {s * a[0], s * a[1], s * a[2]}; }
inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }

// An affine map of the drawing's space: p' = linear * p + offset, the linear part by rows.
struct Affine {
    std::array<Vec3, 3> rows{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    Vec3 offset{0, 0, 0};

    Vec3 apply(const Vec3& p) const { return Vec3{dot(rows[0], p), dot(rows[1], p), dot(rows[2], p)} + offset; }

    // This map after `first`: p -> this(first(p)).
    Affine after(const Affine& first) const {
        Affine out;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.rows[r][c] =
                    rows[r][0] * first.rows[0][c] + rows[r][1] * first.rows[1][c] + rows[r][2] * first.rows[2][c];
        out.offset = apply(first.offset);
        return out;
    }

    static Affine translation(const Vec3& by) {
        Affine a;
        a.offset = by;
        return a;
    }
    static Affine scaling(const Vec3& factors) {
        Affine a;
        for (int i = 0; i < 3; ++i) a.rows[i][i] = factors[i];
        return a;
    }
    // A turn about the z axis, counter-clockwise seen from above.
    static Affine turnAboutZ(double degrees) {
        const double radians = degrees * (std::numbers::pi / 180.0);
        const double c = std::cos(radians), s = std::sin(radians);
        Affine a;
        a.rows[0] = {c, -s, 0};
        a.rows[1] = {s, c, 0};
        return a;
    }
    // The map whose columns are the given axes: (1,0,0) goes to x, (0,1,0) to y, (0,0,1) to z.
    static Affine withAxes(const Vec3& x, const Vec3& y, const Vec3& z) {
        Affine a;
        for (int r = 0; r < 3; ++r) a.rows[r] = {x[r], y[r], z[r]};
        return a;
    }
};

} // namespace vellomar
