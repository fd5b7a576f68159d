#include "output/camera.h"

#include "convert/pov_point.h"
#include "convert/pov_string.h"
#include "dxf/param_list.h"
#include "output/value_checks.h"
#include "output/scene_files.h"
#include "output/scene_state.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/quoted_text.h"
#include "output/camera_statement.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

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

// POV-Ray refuses a camera whose look_at point is closer to its location than this.
constexpr double kClosestTarget = 1e-5;

// Where the camera stands and what it looks at in each frame (from 1): a path's points one by one,
// a fixed point in every frame. Frames that one of two paths does not reach fail anyway (the
// conversion warns of them).
void requireTargetApart(const SceneState& state, const std::vector<PathPoint>& locations,
                        const std::vector<PathPoint>& targets) {
    if (locations.empty() || targets.empty()) return;
    const bool bothMove = locations.size() > 1 && targets.size() > 1;
    const size_t frames = bothMove ? std::min(locations.size(), targets.size()) : std::max(locations.size(), targets.size());
    for (size_t k = 0; k < frames; ++k) {
        const PathPoint& a = locations[std::min(k, locations.size() - 1)];
        const PathPoint& b = targets[std::min(k, targets.size() - 1)];
        const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < kClosestTarget)
            throw ConversionError(ErrorKind::BadInput,
                                  "in frame " + std::to_string(k + 1) + " the camera (" +
                                      (state.cameraPathFound ? "camera path" : "camera entity") +
                                      ") would look at the point where it stands (" +
                                      (state.targetPathFound ? "target path" : "target point") +
                                      "), which POV-Ray refuses");
    }
}

PathPoint itemPoint(std::string_view x, std::string_view y, std::string_view z) {
    return {toDouble(x), toDouble(y), toDouble(z)};
}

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

std::string buildCamera(SceneState& state, const SceneFiles& files) {
    const std::string baseName = povString(files.baseName());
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

        std::vector<PathPoint> targets = state.targetPath;
        if (state.targetPathFound) {
            camera.pathCall("t", baseName);
        } else if (state.targetPointFound) {
            const TargetPoint& target = state.targetPoint;
            std::string what = "target point (" + target.type + ") ";
            std::string_view x = requireNumber(target.x, what + "x"), y = requireNumber(target.y, what + "y"),
                             z = requireNumber(target.z, what + "z");
            camera.pointLine("look_at", x, y, z);
            targets = {itemPoint(x, y, z)};
        }
        // With no target at all the camera looks along POV-Ray's default direction.
        std::vector<PathPoint> locations = state.cameraPath;
        if (!state.cameraPathFound && state.cameraEntityFound)
            locations = {itemPoint(item(kLocation), item(kLocation + 1), item(kLocation + 2))};
        requireTargetApart(state, locations, targets);
    }
    appendIndent(text, state.indentLevel);
    text += "}\n";
    return text;
}

} // namespace vellomar
