#include "output/default_view.h"

#include "convert/pov_point.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellomar {
namespace {

// The camera stands where a field of view of 40 degrees across a picture of 4:3 sees the extents;
// its angle is then set at render time for the picture's own width over height.
constexpr double kAngle = 40;
constexpr double kAssumedAspect = 4.0 / 3;
constexpr double kMargin = 1.25; // some room around the extents

Vec3 unit(const Vec3& v) { return (1 / length(v)) * v; }

// The camera's axes: `toCamera` from the target towards the camera, `right` and `up` across the view.
struct ViewAxes {
    Vec3 toCamera = unit({1, -1, 1});
    Vec3 right = unit(cross(-toCamera, Vec3{0, 0, 1}));
    Vec3 up = cross(right, -toCamera);
};

// A point of the drawing in POV-Ray's axes: the drawing is Z-up, POV-Ray Y-up.
std::string povVector(const Vec3& p) {
    std::string text;
    appendPovPoint(text, formatDouble(p[0]), formatDouble(p[1]), formatDouble(p[2]));
    return text;
}

Vec3 corner(const Extents& extents, int i) {
    return {i & 1 ? extents.max[0] : extents.min[0], i & 2 ? extents.max[1] : extents.min[1],
            i & 4 ? extents.max[2] : extents.min[2]};
}

const double kTanAcross = std::tan(kAngle / 2 * std::numbers::pi / 180);
const double kTanUp = kTanAcross / kAssumedAspect;

// How far from `target` the camera stands to see all of the extents.
double cameraDistance(const Extents& extents, const Vec3& target, const ViewAxes& axes) {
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
struct Framing {
    Vec3 target;
    double distance;
};

Framing frame(const Extents& extents, const ViewAxes& axes) {
    Framing framing{extents.centre(), cameraDistance(extents, extents.centre(), axes)};
    for (int round = 0; round < 2; ++round) {
        double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = corner(extents, i) - framing.target;
            const double depth = framing.distance - dot(p, axes.toCamera);
            const double across[2] = {dot(p, axes.right) / depth, dot(p, axes.up) / depth};
            for (int k = 0; k < 2; ++k) {
                low[k] = std::min(low[k], across[k]);
                high[k] = std::max(high[k], across[k]);
            }
        }
        framing.target = framing.target + (framing.distance * (low[0] + high[0]) / 2) * axes.right +
                         (framing.distance * (low[1] + high[1]) / 2) * axes.up;
        framing.distance = cameraDistance(extents, framing.target, axes);
    }
    return framing;
}

// Half the diagonal of the extents; 1 for a single point.
double radiusOf(const Extents& extents) {
    const double radius = length(extents.max - extents.min) / 2;
    return radius > 0 ? radius : 1;
}

} // namespace

std::vector<std::string> defaultCamera(const Extents& extents) {
    if (extents.empty()) return {};
    const ViewAxes axes;
    const Framing framing = frame(extents, axes);
    const Vec3 location = framing.target + framing.distance * axes.toCamera;
    // How far across and up (as tangents of the half angles) the extents reach, margin included:
    // the picture's half width must reach both, its height the second.
    double across = 0, up = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = corner(extents, i) - framing.target;
        const double depth = framing.distance - dot(p, axes.toCamera);
        across = std::max(across, std::fabs(dot(p, axes.right)) * kMargin / depth);
        up = std::max(up, std::fabs(dot(p, axes.up)) * kMargin / depth);
    }
    if (!(across > 0)) across = kTanAcross;
    return {
        "// The drawing's extents seen from the south-east, above",
        "camera {",
        "     location " + povVector(location),
        "     right x*image_width/image_height",
        "     angle degrees(2 * atan(max(" + formatDouble(across) + ", " + formatDouble(up) +
            " * image_width/image_height)))",
        "     look_at " + povVector(framing.target),
        "}",
        "background { color rgb <0.26, 0.29, 0.34> }",
    };
}

std::vector<std::string> defaultLights(const Extents& extents) {
    if (extents.empty()) return {};
    const ViewAxes axes;
    const Vec3 centre = extents.centre();
    const double far = 10 * radiusOf(extents);
    // Seen from the camera the key light stands up and to the left (south-west, high), so that
    // the top, the south and the east side of a box each get a brightness of their own; the fill
    // comes from the east, low.
    const Vec3 key = unit({-0.35, -0.6, 1});
    const Vec3 fill = unit({0.9, 0.1, 0.3});
    return {
        "// A key light casting shadows and a softer fill light",
        "light_source { " + povVector(centre + far * key) + " color rgb 1.3 }",
        "light_source { " + povVector(centre + far * fill) + " color rgb 0.5 shadowless }",
    };
}

} // namespace vellomar
