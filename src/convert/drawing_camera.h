#pragma once

#include "convert/affine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vellomar {
class Record;

// The drawing's own camera as its camera entity gives it: where it stands and its sky vector (in
// the drawing's axes, as the texts the drawing writes them with and as values), its view angle (the
// text, and the 16-bit integer it rounds to: none is set for one that rounds to 0 or below) and an
// extra statement (empty, or a camera type or setting that requireCameraStatement admits). A
// camera path without a camera entity leaves every text empty.
struct DrawingCamera {
    std::array<std::string, 3> locationText, skyText;
    Vec3 location{0, 0, 0}, sky{0, 0, 0};
    std::string angleText;
    double angle = 0;
    int16_t roundedAngle = 0;
    std::string statement;
};

// The camera entity's parameter list (items 0 to 2 of its body the location, 6 to 8 the sky
// vector, 9 the view angle, 10 the extra statement), checked as it is met so that a faulty camera
// is reported at its own entity: the location and sky must be numbers, the angle a 16-bit integer
// once rounded, below 180 for the perspective and orthographic cameras, and the extra statement
// one that requireCameraStatement admits.
DrawingCamera readCamera(std::string_view list);

// The point a camera looks at, as a target-point entity gives it: its type (for messages) and its
// coordinates as the drawing writes them (checked when the camera is built).
struct TargetPoint {
    std::string type;
    std::string x, y, z;
};
TargetPoint readTargetPoint(const Record& record);

} // namespace vellomar
