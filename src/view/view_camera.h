#pragma once

#include "convert/extents.h"
#include "foundation/view_request.h"

#include <array>

namespace vellomar {

// A camera as POV-Ray's default perspective camera takes it, in the drawing's axes: it stands at
// `location`, looks at `target` with `sky` up, and its picture spans `angle` degrees across (its
// `right` vector as long as the picture's width over height, `up` 1), so 2 atan(tan(angle / 2) /
// aspect) upwards. The 3D view and the render frame the same picture from it.
struct ViewCamera {
    Vec3 location{1, -1, 1};
    Vec3 target{0, 0, 0};
    Vec3 sky{0, 0, 1};
    double angle = 40;

    bool operator==(const ViewCamera&) const = default;
};

// The directions across the picture: `forward` from the camera to its target, `right` and `up`
// across the view (all of length 1). A sky along the line of sight counts as the drawing's y axis.
struct ViewAxes {
    Vec3 forward, right, up;
};
ViewAxes viewAxes(const Vec3& toCamera, const Vec3& sky);
ViewAxes viewAxes(const ViewCamera& camera);

// The direction from the target towards the camera of a standard view, of length 1, and its up.
Vec3 standardDirection(StandardView view);
Vec3 standardSky(StandardView view);

// A camera framed on extents: where it stands and looks, and how far across and up (as tangents of
// the half angles, margin included) the extents reach from it. The picture takes them all in at any
// width over height `aspect` with the angle 2 atan(max(across, up * aspect)) (framedAngle).
struct Framing {
    Vec3 location, target;
    Vec3 sky; // the up direction asked for: the drawing's z axis, or its y axis for a view along z
    double across, up;
};
// Seen from the direction `toCamera` (sky up), from where a field of view of 40 degrees across a
// picture of 4:3 sees them, their picture in the middle; the full output's default view.
Framing frameFrom(const Vec3& toCamera, const Vec3& sky, const Extents& extents);
Framing frameStandardView(StandardView view, const Extents& extents);
// From `location` towards `lookAt`; the angle takes in what lies in front of the camera, up to 120
// degrees across and upwards (a camera among the extents cannot see them all).
Framing frameAimed(const Vec3& location, const Vec3& lookAt, const Extents& extents);
double framedAngle(const Framing& framing, double aspect);
ViewCamera framedCamera(const Framing& framing, double aspect);

// Orbiting, panning and zooming as CAD does it: the camera turns about its target with the
// drawing's z axis kept upright (an elevation from -90 to 90 degrees), moves across the view, or
// moves towards its target.
ViewCamera orbited(const ViewCamera& camera, double azimuthDegrees, double elevationDegrees);
// Moved by `across` and `up`, fractions of the picture's width and height.
ViewCamera panned(const ViewCamera& camera, double across, double up, double aspect);
// Its distance to the target times `factor`; the point under (x, y), from -1 to 1 across the
// picture, stays where it is.
ViewCamera zoomed(const ViewCamera& camera, double factor, double x = 0, double y = 0, double aspect = 4.0 / 3);
// Seen along its own line of sight, framed on the extents for the picture's aspect.
ViewCamera fittedAll(const ViewCamera& camera, const Extents& extents, double aspect);

// Column-major 4 x 4 matrices as OpenGL takes them, of a right-handed view space looking along -z:
// the view matrix with the drawing point `origin` as its zero (single precision keeps the detail
// of drawings far from 0), and the projection of the picture of width over height `aspect`
// between the depths `near` and `far`.
using Matrix4 = std::array<double, 16>;
Matrix4 viewMatrix(const ViewCamera& camera, const Vec3& origin = {0, 0, 0});
Matrix4 projectionMatrix(const ViewCamera& camera, double aspect, double near, double far);
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
// An affine map of the drawing as a matrix.
Matrix4 affineMatrix(const Affine& map);

// The camera that a view request asks for, framed on the extents of what is drawn; `aspect` for
// the angle of a request whose angle the render sets (Exact requests bring their own).
ViewCamera requestedCamera(const ViewRequest& request, const Extents& extents, double aspect);

} // namespace vellomar
