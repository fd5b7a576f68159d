#include "output/camera.h"

#include "convert/value_checks.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/quoted_text.h"
#include "output/pov_point.h"
#include "output/pov_string.h"
#include "output/scene_files.h"
#include "output/scene_state.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace vellomar {
namespace {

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
    void pointLine(std::string_view keyword, const std::array<std::string, 3>& point) {
        pointLine(keyword, point[0], point[1], point[2]);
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

bool setCamera(const DrawingCamera& camera, SceneState& state) {
    state.camera = camera;
    state.cameraEntityFound = true;
    return true;
}

std::string buildCamera(SceneState& state, const SceneFiles& files) {
    const std::string baseName = povString(files.baseName());
    // Without a camera entity (a camera path alone) every text is empty.
    const DrawingCamera& entity = state.camera;

    std::string text;
    appendIndent(text, state.indentLevel);
    text += "camera {\n";
    {
        DeeperLevel deeper(state.indentLevel);
        CameraText camera(text, state.indentLevel);

        if (!entity.statement.empty()) camera.line({entity.statement});

        if (state.cameraPathFound)
            camera.pathCall("c", baseName);
        else if (state.cameraEntityFound)
            camera.pointLine("location", entity.locationText);

        // The rounded value decides, the text as written in the drawing is what is written.
        if (state.cameraEntityFound && entity.roundedAngle > 0) camera.line({"angle ", entity.angleText});

        // A camera that moves along a path gets a sky line only from a sky-vector path.
        if (state.skyPathFound)
            camera.pathCall("s", baseName);
        else if (!state.cameraPathFound && state.cameraEntityFound)
            camera.pointLine("sky", entity.skyText);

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
            locations = {entity.location};
        requireTargetApart(state, locations, targets);
    }
    appendIndent(text, state.indentLevel);
    text += "}\n";
    return text;
}

} // namespace vellomar
