#include "output/camera.h"

#include "convert/pov_point.h"
#include "convert/pov_string.h"
#include "dxf/param_list.h"
#include "output/value_checks.h"
#include "output/scene_state.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/quoted_text.h"
#include "output/camera_statement.h"

#include <initializer_list>

namespace vellomar {
namespace {

// Items of the camera body: the location and the sky vector in the drawing's x, y, z order.
constexpr int kLocation = 0;
constexpr int kSky = 6;
constexpr int kAngle = 9;
constexpr int kExtraStatement = 10;

constexpr std::string_view kAngleName = "camera view angle";

// Raises the nesting level for the lines inside the camera and lowers it again on every way out.
class DeeperLevel {
public:
    explicit DeeperLevel(int& level) : level_(level) { ++level_; }
    ~DeeperLevel() { --level_; }
    DeeperLevel(const DeeperLevel&) = delete;
    DeeperLevel& operator=(const DeeperLevel&) = delete;

private:
    int& level_;
};

void requirePoint(std::string_view body, int first, std::string_view what) {
    static constexpr std::string_view kAxes[] = {" x", " y", " z"};
    for (int axis = 0; axis < 3; ++axis)
        requireNumber(getListItem(body, first + axis), std::string(what).append(kAxes[axis]));
}

class CameraText {
public:
    CameraText(std::string& text, int level) : text_(text), level_(level) {}

    void line(std::initializer_list<std::string_view> pieces) {
        appendIndent(text_, level_);
        for (std::string_view piece : pieces) text_.append(piece);
        text_ += '\n';
    }
    void pointLine(std::string_view keyword, std::string_view x, std::string_view y, std::string_view z) {
        appendIndent(text_, level_);
        text_.append(keyword);
        text_ += ' ';
        appendPovPoint(text_, x, y, z);
        text_ += '\n';
    }
    // POV-Ray expands the macro in place into the location, sky or look_at statement of the frame.
    void pathCall(std::string_view kind, std::string_view baseNameString) {
        line({"ReadPath (\"", kind, "\",", baseNameString, ")"});
    }

private:
    std::string& text_;
    int level_;
};

} // namespace

bool setCamera(std::string_view list, SceneState& state) {
    std::string_view body = getBraceBody(list);
    requirePoint(body, kLocation, "camera location");
    requirePoint(body, kSky, "camera sky vector");
    std::string_view angle = getListItem(body, kAngle), statement = getListItem(body, kExtraStatement);
    requireCameraStatement(statement);
    // The angle line is written only for an angle that rounds above 0.
    if (requireInt16(angle, kAngleName) > 0 && toDouble(angle) >= 180 && !takesWideAngles(statement))
        throw ConversionError(ErrorKind::BadInput, std::string(kAngleName) + " " + quotedText(angle) +
                                                       " is not below 180, which a perspective or orthographic "
                                                       "camera needs");
    state.cameraParams = list;
    state.cameraEntityFound = true;
    return true;
}

std::string buildCamera(SceneState& state, std::string_view outputPath) {
    const std::string baseName = povString(getFilePart(withoutExtension(outputPath)));
    // Without a camera entity (a camera path alone) every item reads as empty text.
    std::string_view body = state.cameraEntityFound ? getBraceBody(state.cameraParams) : std::string_view();
    auto item = [body](int index) { return getListItem(body, index); };

    std::string text;
    appendIndent(text, state.indentLevel);
    text += "camera {\n";
    {
        DeeperLevel deeper(state.indentLevel);
        CameraText camera(text, state.indentLevel);

        if (!item(kExtraStatement).empty()) camera.line({item(kExtraStatement)});

        if (state.cameraPathFound)
            camera.pathCall("c", baseName);
        else if (state.cameraEntityFound)
            camera.pointLine("location", item(kLocation), item(kLocation + 1), item(kLocation + 2));

        // The rounded value decides, the text as written in the drawing is what is written.
        if (state.cameraEntityFound && requireInt16(item(kAngle), kAngleName) > 0)
            camera.line({"angle ", item(kAngle)});

        // A camera that moves along a path gets a sky line only from a sky-vector path.
        if (state.skyPathFound)
            camera.pathCall("s", baseName);
        else if (!state.cameraPathFound && state.cameraEntityFound)
            camera.pointLine("sky", item(kSky), item(kSky + 1), item(kSky + 2));

        if (state.targetPathFound) {
            camera.pathCall("t", baseName);
        } else if (state.targetPointFound) {
            const TargetPoint& target = state.targetPoint;
            std::string what = "target point (" + target.type + ") ";
            camera.pointLine("look_at", requireNumber(target.x, what + "x"), requireNumber(target.y, what + "y"),
                             requireNumber(target.z, what + "z"));
        }
        // With no target at all the camera looks along POV-Ray's default direction.
    }
    appendIndent(text, state.indentLevel);
    text += "}\n";
    return text;
}

} // namespace vellomar
