#pragma once

#include <string_view>

namespace vellomar {
struct SceneState;

// The POV-Ray animation settings file beside the scene file (base path + ".ini"), backed up first:
// it names the scene and runs the clock from 0 to 1 over the frames 1 to state.frameCount.
void writeAnimationIni(std::string_view outputPath, const SceneState& state);
} // namespace vellomar
