#pragma once

#include <string_view>

namespace vellomar {
struct SceneState;
class OutputSet;
class SceneFiles;

// The POV-Ray animation settings file beside the scene file (files.settings()), one of the run's
// outputs: it names the scene and runs the clock from 0 to 1 over the frames 1 to state.frameCount.
void writeAnimationIni(OutputSet& outputs, const SceneFiles& files, const SceneState& state);
} // namespace vellomar
