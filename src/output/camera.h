#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct DrawingCamera;
struct SceneState;
class SceneFiles;

// Records the camera entity's camera (readCamera); returns true (the camera is declared).
bool setCamera(const DrawingCamera& camera, SceneState& state);

// The camera declaration's body ("camera {" ... "}"), lines ending in LF, indented from
// state.indentLevel. Location, sky and target come from the path files when there are paths
// (through the ReadPath macro), otherwise from the camera entity and the target point; without
// any target the camera keeps POV-Ray's default direction. A camera path without a camera entity
// has no extra statement and no angle line. The target point's coordinates must be numbers, and
// in no frame may the camera stand where it looks: BadInput otherwise.
std::string buildCamera(SceneState& state, const SceneFiles& files);
} // namespace vellomar
