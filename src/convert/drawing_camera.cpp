/*
 * Takes the camera and its target point out of their entities. readCamera checks each item it uses
 * and copies the texts into the result, so a camera it returns has passed every check;
 * readTargetPoint copies its coordinates unchecked.
 */
#include "convert/drawing_camera.h"

#include "convert/camera_statement.h"
#include "convert/value_checks.h"
#include "dxf/param_list.h"
#include "dxf/record.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

namespace vellomar {
namespace {

// Items of the camera body: the location and the sky vector in the drawing's x, y, z order.
constexpr int kLocation = 0;
constexpr int kSky = 6;
constexpr int kAngle = 9;
constexpr int kExtraStatement = 10;

constexpr std::string_view kAngleName = "camera view angle";

// Fills three consecutive items from `first`: with kSky these are 6, 7 and 8. Each is checked
// before it is converted, under a name such as "camera sky vector y".
void readPoint(std::string_view body, int first, std::string_view what, std::array<std::string, 3>& texts, Vec3& point) {
    static constexpr std::string_view kAxes[] = {" x", " y", " z"};
    for (size_t axis = 0; axis < 3; ++axis) {
        std::string_view item = getListItem(body, first + static_cast<int>(axis));
        requireNumber(item, std::string(what).append(kAxes[axis]));
        texts[axis] = item;
        point[axis] = toDouble(item);
    }
}

} // namespace

DrawingCamera readCamera(std::string_view list) {
    std::string_view body = getBraceBody(list);
    DrawingCamera camera;
    readPoint(body, kLocation, "camera location", camera.locationText, camera.location);
    readPoint(body, kSky, "camera sky vector", camera.skyText, camera.sky);
    std::string_view angle = getListItem(body, kAngle), statement = getListItem(body, kExtraStatement);
    requireCameraStatement(statement);
    // The rounded angle only decides whether an angle is set; the limit of 180 is tested on the
    // unrounded one. So 179.6 rounds to 180 and still passes for a perspective camera.
    camera.roundedAngle = requireInt16(angle, kAngleName);
    // The angle line is written only for an angle that rounds above 0.
    if (camera.roundedAngle > 0 && toDouble(angle) >= 180 && !takesWideAngles(statement))
        throw ConversionError(ErrorKind::BadInput, std::string(kAngleName) + " " + quotedText(angle) +
                                                       " is not below 180, which a perspective or orthographic "
                                                       "camera needs");
    camera.angleText = angle;
    camera.angle = toDouble(angle);
    camera.statement = statement;
    return camera;
}

// A missing group and an empty one both become an empty text here and can't be told apart
// afterwards.
TargetPoint readTargetPoint(const Record& record) {
    return {std::string(record.type()), std::string(record.value(10)), std::string(record.value(20)),
            std::string(record.value(30))};
}

} // namespace vellomar
