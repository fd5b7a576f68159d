#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct SceneState;
class SceneFiles;

// Records the camera entity's parameter list; returns true (the camera is declared). The list is
// checked as it is met, so that a faulty camera is reported at its own entity: the location
// (body items 0 to 2) and sky vector (items 6 to 8) must be numbers, the view angle (item 9) a
// 16-bit integer once rounded, and the extra statement (item 10), when there is one, a camera type
// or setting (requireCameraStatement).
bool setCamera(std::string_view list, SceneState& state);

// The camera declaration's body ("camera {" ... "}"), lines ending in LF, indented from
// state.indentLevel. Location, sky and target come from the path files when there are paths
// (through the ReadPath macro), otherwise from the camera entity and the target point; without
// any target the camera keeps POV-Ray's default direction. A camera path without a camera entity
// reads every missing item as empty text: no extra statement, no angle line.
std::string buildCamera(SceneState& state, const SceneFiles& files);
} // namespace vellomar
