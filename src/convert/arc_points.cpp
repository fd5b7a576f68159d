/*
 * Turns arcs into points by stepping the angle evenly about a centre. Both functions append to the
 * caller's vector and keep what it holds, and both take their segment count from one helper, so
 * circles and bulges come out equally fine.
 */
#include "convert/arc_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellomar {
namespace {

constexpr double kStep = 7.5 * std::numbers::pi / 180; // the turn of one segment at the most

// The 1e-9 keeps rounding from adding a segment when the turn is a whole number of steps: 90
// degrees gives 12, not 13.
int segmentsFor(double radians) { return std::max(1, static_cast<int>(std::ceil(std::fabs(radians) / kStep - 1e-9))); }

} // namespace

void appendArcPoints(std::vector<Vec3>& out, const Vec3& centre, double radius, double startDegrees,
                     double endDegrees) {
    // The end is brought to at most one turn after the start: 350 to 10 becomes 350 to 370, equal
    // angles a full circle.
    double start = startDegrees * std::numbers::pi / 180, end = endDegrees * std::numbers::pi / 180;
    while (end <= start) end += 2 * std::numbers::pi;
    while (end - start > 2 * std::numbers::pi) end -= 2 * std::numbers::pi;
    const int segments = segmentsFor(end - start);
    for (int i = 0; i <= segments; ++i) {
        const double angle = start + (end - start) * i / segments;
        out.push_back({centre[0] + radius * std::cos(angle), centre[1] + radius * std::sin(angle), centre[2]});
    }
}

void appendBulgePoints(std::vector<Vec3>& out, const Vec3& from, const Vec3& to, double bulge) {
    // Zero would be a divisor below, and a straight segment has no points between its ends.
    if (bulge == 0 || !std::isfinite(bulge)) return;
    const double dx = to[0] - from[0], dy = to[1] - from[1];
    const double chord = std::hypot(dx, dy);
    if (chord == 0) return;
    // A bulge of 1 from (0, 0) to (2, 0) turns 180 degrees about (1, 0), through (1, -1): 24
    // segments, 23 points added.
    const double angle = 4 * std::atan(bulge); // the arc's turn, signed
    // The centre lies on the chord's perpendicular bisector, at this signed distance to its left.
    const double distance = chord * (1 - bulge * bulge) / (4 * bulge);
    const double mx = (from[0] + to[0]) / 2, my = (from[1] + to[1]) / 2;
    const double cx = mx - dy / chord * distance, cy = my + dx / chord * distance;
    const double radius = std::hypot(from[0] - cx, from[1] - cy);
    const double start = std::atan2(from[1] - cy, from[0] - cx);
    const int segments = segmentsFor(angle);
    for (int i = 1; i < segments; ++i) {
        const double a = start + angle * i / segments;
        out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), from[2]});
    }
}

} // namespace vellomar
