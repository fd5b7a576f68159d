#include "output/default_view.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellomar {
namespace {

constexpr double kAngle = 40;          // the camera's horizontal field of view, degrees
constexpr double kAssumedAspect = 4.0 / 3; // width over height of the picture the frame is fitted to
constexpr double kMargin = 1.08;       // a little room around the extents

Vec3 unit(const Vec3& v) { return (1 / length(v)) * v; }

// The camera's axes: `toCamera` from the target towards the camera, `right` and `up` across the view.
struct ViewAxes {
    Vec3 toCamera = unit({1, -1, 1});
    Vec3 right = unit(cross(-toCamera, Vec3{0, 0, 1}));
    Vec3 up = cross(right, -toCamera);
};

// A point of the drawing in POV-Ray's axes: the drawing is Z-up, POV-Ray Y-up.
std::string povVector(const Vec3& p) {
    std::string text = "<";
    appendDouble(text, p[0]);
    text += ", ";
    appendDouble(text, p[2]);
    text += ", ";
    appendDouble(text, p[1]);
    return text + ">";
}

// How far from the centre of the extents the camera stands to see all of them.
double cameraDistance(const Extents& extents, const ViewAxes& axes) {
    const double tanAcross = std::tan(kAngle / 2 * std::numbers::pi / 180);
    const double tanUp = tanAcross / kAssumedAspect;
    const Vec3 centre = extents.centre();
    double distance = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p = Vec3{corner & 1 ? extents.max[0] : extents.min[0], corner & 2 ? extents.max[1] : extents.min[1],
                            corner & 4 ? extents.max[2] : extents.min[2]} -
                       centre;
        const double depth = dot(p, axes.toCamera);
        distance = std::max({distance, depth + std::fabs(dot(p, axes.right)) * kMargin / tanAcross,
                             depth + std::fabs(dot(p, axes.up)) * kMargin / tanUp});
    }
    return distance > 0 ? distance : 1;
}

// Half the diagonal of the extents; 1 for a single point.
double radiusOf(const Extents& extents) {
    const double radius = length(extents.max - extents.min) / 2;
    return radius > 0 ? radius : 1;
}

std::string number(double value) {
    std::string text;
    appendDouble(text, value);
    return text;
}

} // namespace

std::vector<std::string> defaultCamera(const Extents& extents) {
    if (extents.empty()) return {};
    const ViewAxes axes;
    const Vec3 centre = extents.centre();
    const Vec3 location = centre + cameraDistance(extents, axes) * axes.toCamera;
    return {
        "// The drawing's extents seen from the south-east, above",
        "camera {",
        "     location " + povVector(location),
        "     right x*image_width/image_height",
        "     angle " + number(kAngle),
        "     look_at " + povVector(centre),
        "}",
        "background { color rgb <0.26, 0.29, 0.34> }",
    };
}

std::vector<std::string> defaultLights(const Extents& extents) {
    if (extents.empty()) return {};
    const ViewAxes axes;
    const Vec3 centre = extents.centre();
    const double far = 10 * radiusOf(extents);
    const Vec3 key = unit(axes.toCamera - 0.6 * axes.right + 0.6 * Vec3{0, 0, 1});
    const Vec3 fill = unit(axes.toCamera + 0.8 * axes.right - 0.2 * Vec3{0, 0, 1});
    return {
        "// A key light casting shadows and a softer fill light",
        "light_source { " + povVector(centre + far * key) + " color rgb 1 }",
        "light_source { " + povVector(centre + far * fill) + " color rgb 0.35 shadowless }",
    };
}

} // namespace vellomar
