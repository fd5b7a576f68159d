#include "output/default_view.h"

#include "foundation/numbers.h"
#include "output/pov_point.h"
#include "view/view_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellomar {
namespace {

Vec3 unit(const Vec3& v) { return (1 / length(v)) * v; }

// A point of the drawing in POV-Ray's axes: the drawing is Z-up, POV-Ray Y-up.
std::string povVector(const Vec3& p) {
    std::string text;
    appendPovPoint(text, formatDouble(p[0]), formatDouble(p[1]), formatDouble(p[2]));
    return text;
}

// Half the diagonal of the extents; 1 for a single point.
double radiusOf(const Extents& extents) {
    const double radius = length(extents.max - extents.min) / 2;
    return radius > 0 ? radius : 1;
}

std::string_view commentOf(StandardView view) {
    switch (view) {
    case StandardView::Top: return "// The drawing's extents seen from above";
    case StandardView::Front: return "// The drawing's extents seen from the south";
    case StandardView::Side: return "// The drawing's extents seen from the east";
    case StandardView::IsoSE: return "// The drawing's extents seen from the south-east, above";
    case StandardView::IsoSW: return "// The drawing's extents seen from the south-west, above";
    case StandardView::IsoNE: return "// The drawing's extents seen from the north-east, above";
    case StandardView::IsoNW: return "// The drawing's extents seen from the north-west, above";
    }
    return {};
}

// The camera's lines: its field of view across the picture is `angle` (a number or an expression
// of the picture's size); a sky other than the drawing's z axis (POV-Ray's default) is written.
std::vector<std::string> cameraLines(std::string_view comment, const Vec3& location, const Vec3& target,
                                     const Vec3& sky, const std::string& angle) {
    std::vector<std::string> lines{std::string(comment), "camera {", "     location " + povVector(location),
                                   "     right x*image_width/image_height", "     angle " + angle};
    if (sky != Vec3{0, 0, 1}) lines.push_back("     sky " + povVector(sky));
    lines.push_back("     look_at " + povVector(target));
    lines.push_back("}");
    lines.push_back("background { color rgb <0.26, 0.29, 0.34> }");
    return lines;
}

// The angle that takes in the framed extents at the picture's own width over height.
std::string framedAngleText(const Framing& framing) {
    return "degrees(2 * atan(max(" + formatDouble(framing.across) + ", " + formatDouble(framing.up) +
           " * image_width/image_height)))";
}

} // namespace

std::vector<std::string> defaultCamera(const Extents& extents) {
    return requestedCameraLines(ViewRequest{}, extents);
}

std::vector<std::string> requestedCameraLines(const ViewRequest& request, const Extents& extents) {
    switch (request.kind) {
    case ViewRequest::Kind::Standard: {
        if (extents.empty()) return {};
        const Framing framing = frameStandardView(request.standard, extents);
        return cameraLines(commentOf(request.standard), framing.location, framing.target, framing.sky,
                           framedAngleText(framing));
    }
    case ViewRequest::Kind::Aimed: {
        const Framing framing = frameAimed(request.location, request.lookAt, extents);
        return cameraLines("// The chosen camera, its angle taking in the drawing's extents", framing.location,
                           framing.target, framing.sky, framedAngleText(framing));
    }
    case ViewRequest::Kind::Exact: break;
    }
    return cameraLines("// The chosen view", request.location, request.lookAt, request.sky, formatDouble(request.angle));
}

std::vector<std::string> defaultLights(const Extents& extents) {
    if (extents.empty()) return {};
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
