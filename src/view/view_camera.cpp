#include "view/view_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellomar {
namespace {

// The camera stands where a field of view of 40 degrees across a picture of 4:3 sees the extents;
// its angle then follows the picture's own width over height.
constexpr double kAngle = 40;
constexpr double kAssumedAspect = 4.0 / 3;
constexpr double kMargin = 1.25; // some room around the extents
const double kTanAcross = std::tan(kAngle / 2 * std::numbers::pi / 180);
const double kTanUp = kTanAcross / kAssumedAspect;
// An aimed camera sees 120 degrees at most each way: a wider perspective distorts past use.
const double kWidest = std::tan(60 * std::numbers::pi / 180);

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

Vec3 unit(const Vec3& v) { return (1 / length(v)) * v; }

// The axes of a view seen from `toCamera` (of length 1): `right` and `up` across the view.
struct FramingAxes {
    Vec3 toCamera, right, up;
};

// A sky along the line of sight gives no direction across: the drawing's y axis is up then, or
// its x axis for a view along y.
Vec3 usableSky(const Vec3& toCamera, const Vec3& sky) {
    if (length(cross(toCamera, sky)) >= 1e-12 * length(toCamera) * length(sky)) return sky;
    return std::fabs(toCamera[1]) < 0.9 * length(toCamera) ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
}

FramingAxes framingAxes(const Vec3& toCamera, const Vec3& sky) {
    const Vec3 right = unit(cross(-toCamera, usableSky(toCamera, sky)));
    return {toCamera, right, cross(right, -toCamera)};
}

Vec3 corner(const Extents& extents, int i) {
    return {i & 1 ? extents.max[0] : extents.min[0], i & 2 ? extents.max[1] : extents.min[1],
            i & 4 ? extents.max[2] : extents.min[2]};
}

// How far from `target` the camera stands to see all of the extents.
double cameraDistance(const Extents& extents, const Vec3& target, const FramingAxes& axes) {
    double distance = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = corner(extents, i) - target;
        const double depth = dot(p, axes.toCamera);
        distance = std::max({distance, depth + std::fabs(dot(p, axes.right)) * kMargin / kTanAcross,
                             depth + std::fabs(dot(p, axes.up)) * kMargin / kTanUp});
    }
    return distance > 0 ? distance : 1;
}

// Where the camera looks: the centre of the extents, moved across the view so that their picture
// stands in the middle (nearer corners look larger), and how far off it stands.
struct Aim {
    Vec3 target;
    double distance;
};

Aim aimAt(const Extents& extents, const FramingAxes& axes) {
    Aim aim{extents.centre(), cameraDistance(extents, extents.centre(), axes)};
    for (int round = 0; round < 2; ++round) {
        double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = corner(extents, i) - aim.target;
            const double depth = aim.distance - dot(p, axes.toCamera);
            const double across[2] = {dot(p, axes.right) / depth, dot(p, axes.up) / depth};
            for (int k = 0; k < 2; ++k) {
                low[k] = std::min(low[k], across[k]);
                high[k] = std::max(high[k], across[k]);
            }
        }
        aim.target = aim.target + (aim.distance * (low[0] + high[0]) / 2) * axes.right +
                     (aim.distance * (low[1] + high[1]) / 2) * axes.up;
        aim.distance = cameraDistance(extents, aim.target, axes);
    }
    return aim;
}

} // namespace

ViewAxes viewAxes(const Vec3& toCamera, const Vec3& sky) {
    const FramingAxes axes = framingAxes(unit(toCamera), sky);
    return {-axes.toCamera, axes.right, axes.up};
}

ViewAxes viewAxes(const ViewCamera& camera) { return viewAxes(camera.location - camera.target, camera.sky); }

Vec3 standardDirection(StandardView view) {
    switch (view) {
    case StandardView::Top: return {0, 0, 1};
    case StandardView::Front: return {0, -1, 0};
    case StandardView::Side: return {1, 0, 0};
    case StandardView::IsoSE: return unit({1, -1, 1});
    case StandardView::IsoSW: return unit({-1, -1, 1});
    case StandardView::IsoNE: return unit({1, 1, 1});
    case StandardView::IsoNW: return unit({-1, 1, 1});
    }
    return {0, 0, 1};
}

// The plan shows north up; every other view keeps the drawing's z axis up.
Vec3 standardSky(StandardView view) { return view == StandardView::Top ? Vec3{0, 1, 0} : Vec3{0, 0, 1}; }

Framing frameFrom(const Vec3& toCamera, const Vec3& sky, const Extents& extents) {
    const FramingAxes axes = framingAxes(toCamera, sky);
    const Aim aim = aimAt(extents, axes);
    Framing framing{aim.target + aim.distance * axes.toCamera, aim.target, usableSky(toCamera, sky), 0, 0};
    // How far across and up (as tangents of the half angles) the extents reach, margin included:
    // the picture's half width must reach both, its height the second.
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = corner(extents, i) - aim.target;
        const double depth = aim.distance - dot(p, axes.toCamera);
        framing.across = std::max(framing.across, std::fabs(dot(p, axes.right)) * kMargin / depth);
        framing.up = std::max(framing.up, std::fabs(dot(p, axes.up)) * kMargin / depth);
    }
    if (!(framing.across > 0)) framing.across = kTanAcross;
    return framing;
}

Framing frameStandardView(StandardView view, const Extents& extents) {
    return frameFrom(standardDirection(view), standardSky(view), extents);
}

Framing frameAimed(const Vec3& location, const Vec3& lookAt, const Extents& extents) {
    const Vec3 toCamera = unit(location - lookAt), sky = usableSky(toCamera, {0, 0, 1});
    const FramingAxes axes = framingAxes(toCamera, sky);
    Framing framing{location, lookAt, sky, 0, 0};
    if (extents.empty()) return {location, lookAt, sky, kTanAcross, kTanUp};
    const double size = std::max(length(extents.max - extents.min), length(location - lookAt));
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = corner(extents, i) - location;
        const double depth = -dot(p, axes.toCamera);
        if (depth <= 1e-9 * size) return {location, lookAt, sky, kWidest, kWidest};
        framing.across = std::max(framing.across, std::fabs(dot(p, axes.right)) * kMargin / depth);
        framing.up = std::max(framing.up, std::fabs(dot(p, axes.up)) * kMargin / depth);
    }
    framing.across = std::min(framing.across > 0 ? framing.across : kTanAcross, kWidest);
    framing.up = std::min(framing.up, kWidest);
    return framing;
}

double framedAngle(const Framing& framing, double aspect) {
    return degrees(2 * std::atan(std::max(framing.across, framing.up * aspect)));
}

ViewCamera framedCamera(const Framing& framing, double aspect) {
    return {framing.location, framing.target, framing.sky, framedAngle(framing, aspect)};
}

ViewCamera orbited(const ViewCamera& camera, double azimuthDegrees, double elevationDegrees) {
    const Vec3 toCamera = camera.location - camera.target;
    const double distance = length(toCamera);
    const ViewAxes axes = viewAxes(camera);
    // The turntable keeps `right` level: its heading and the camera's elevation say everything.
    Vec3 level{axes.right[0], axes.right[1], 0};
    if (length(level) < 1e-12) level = {1, 0, 0};
    level = unit(level);
    const double elevation = degrees(std::asin(std::clamp(toCamera[2] / distance, -1.0, 1.0)));
    const double heading = std::atan2(level[1], level[0]) + radians(azimuthDegrees);
    const double turned = radians(std::clamp(elevation + elevationDegrees, -90.0, 90.0));
    const Vec3 right{std::cos(heading), std::sin(heading), 0};
    const Vec3 back = cross(right, {0, 0, 1}); // level, from the target towards the camera
    const Vec3 direction = std::cos(turned) * back + std::sin(turned) * Vec3{0, 0, 1};
    ViewCamera out = camera;
    out.location = camera.target + distance * direction;
    out.sky = cross(right, -direction);
    return out;
}

ViewCamera panned(const ViewCamera& camera, double across, double up, double aspect) {
    const ViewAxes axes = viewAxes(camera);
    const double distance = length(camera.location - camera.target);
    const double tanX = std::tan(radians(camera.angle) / 2), tanY = tanX / aspect;
    const Vec3 by = (2 * distance * tanX * across) * axes.right + (2 * distance * tanY * up) * axes.up;
    ViewCamera out = camera;
    out.location = camera.location + by;
    out.target = camera.target + by;
    return out;
}

ViewCamera zoomed(const ViewCamera& camera, double factor, double x, double y, double aspect) {
    const ViewAxes axes = viewAxes(camera);
    const double distance = length(camera.location - camera.target);
    const double tanX = std::tan(radians(camera.angle) / 2), tanY = tanX / aspect;
    const Vec3 offset = (x * distance * tanX) * axes.right + (y * distance * tanY) * axes.up;
    ViewCamera out = camera;
    out.target = camera.target + (1 - factor) * offset;
    out.location = out.target - (factor * distance) * axes.forward;
    out.sky = axes.up;
    return out;
}

ViewCamera fittedAll(const ViewCamera& camera, const Extents& extents, double aspect) {
    if (extents.empty()) return camera;
    const ViewAxes axes = viewAxes(camera);
    return framedCamera(frameFrom(-axes.forward, axes.up, extents), aspect);
}

Matrix4 viewMatrix(const ViewCamera& camera, const Vec3& origin) {
    const ViewAxes a = viewAxes(camera);
    const Vec3 eye = camera.location - origin;
    return {a.right[0], a.up[0], -a.forward[0], 0, a.right[1], a.up[1], -a.forward[1], 0,
            a.right[2], a.up[2], -a.forward[2], 0, -dot(a.right, eye), -dot(a.up, eye), dot(a.forward, eye), 1};
}

Matrix4 projectionMatrix(const ViewCamera& camera, double aspect, double near, double far) {
    const double tanX = std::tan(radians(camera.angle) / 2), tanY = tanX / aspect;
    Matrix4 m{};
    m[0] = 1 / tanX;
    m[5] = 1 / tanY;
    m[10] = -(far + near) / (far - near);
    m[11] = -1;
    m[14] = -2 * far * near / (far - near);
    return m;
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 m{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    return m;
}

Matrix4 affineMatrix(const Affine& map) {
    Matrix4 m{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) m[column * 4 + row] = map.rows[row][column];
        m[12 + row] = map.offset[row];
    }
    m[15] = 1;
    return m;
}

ViewCamera requestedCamera(const ViewRequest& request, const Extents& extents, double aspect) {
    switch (request.kind) {
    case ViewRequest::Kind::Standard: return framedCamera(frameStandardView(request.standard, extents), aspect);
    case ViewRequest::Kind::Aimed: return framedCamera(frameAimed(request.location, request.lookAt, extents), aspect);
    case ViewRequest::Kind::Exact: break;
    }
    return {request.location, request.lookAt, request.sky, request.angle};
}

} // namespace vellomar
