#include "brep/occt/planar_polygon.h"

#include <cmath>

namespace vellomar {
namespace {

AcisPoint minus(const AcisPoint& a, const AcisPoint& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
AcisPoint cross(const AcisPoint& a, const AcisPoint& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const AcisPoint& a, const AcisPoint& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

} // namespace

bool convexPlanarCorners(const AcisModel& model, const AcisFace& face, std::vector<AcisPoint>& corners) {
    corners.clear();
    if (face.surface < 0 || face.loops.size() != 1) return false;
    const AcisSurface& surface = model.surfaces[static_cast<size_t>(face.surface)];
    if (surface.kind != AcisSurface::Kind::Plane) return false;
    const std::vector<AcisCoedge>& loop = face.loops.front();
    if (loop.size() < 3) return false;
    for (const AcisCoedge& coedge : loop) {
        const AcisEdge& edge = model.edges[static_cast<size_t>(coedge.edge)];
        if (edge.curve < 0 || model.curves[static_cast<size_t>(edge.curve)].kind != AcisCurve::Kind::Straight)
            return false;
        // An edge runs from its start vertex to its end whatever its curve's direction; a
        // reversed coedge runs the other way.
        const int from = coedge.reversed ? edge.endVertex : edge.startVertex;
        corners.push_back(model.points[static_cast<size_t>(from)]);
    }
    // Every corner turns the same way about the plane's normal, none lies on a straight line, and
    // the loop goes round once.
    const AcisPoint& normal = surface.normal;
    const size_t n = corners.size();
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        const AcisPoint a = minus(corners[(i + 1) % n], corners[i]);
        const AcisPoint b = minus(corners[(i + 2) % n], corners[(i + 1) % n]);
        const double side = dot(cross(a, b), normal);
        const double size = std::sqrt(dot(a, a) * dot(b, b));
        if (size == 0 || std::abs(side) <= 1e-9 * size) return false;
        if (turning != 0 && (side > 0) != (turning > 0)) return false;
        turning = side;
    }
    // Fanned from the first corner, the triangles cover the polygon once only when the angles
    // add up to one turn.
    double angles = 0;
    for (size_t i = 0; i < n; ++i) {
        const AcisPoint a = minus(corners[(i + 1) % n], corners[i]);
        const AcisPoint b = minus(corners[(i + 2) % n], corners[(i + 1) % n]);
        angles += std::atan2(std::sqrt(dot(cross(a, b), cross(a, b))), dot(a, b));
    }
    return std::abs(angles - 2 * M_PI) < 1e-6;
}

} // namespace vellomar
