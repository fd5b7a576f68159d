#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellomar {
struct SceneState;
class OutputSet;
class SceneFiles;

// The scene file (files.scene()), one of the run's outputs: includes the texture library, the block
// files of state.blockNames and the object include file, all by their names in the scene's folder
// (povIncludeName); the photon settings when an
// object asked for photons; the object under its identifier; "camera { RayXCam }" when a camera is
// declared and the user chose none instead. Every line ends with CR LF, the object line with LF
// before it.
//
// `fallbackLayers` are layers that objects name but the texture library may not declare; each
// gets a guarded declaration right after the library's include (the glass material for "GLASS",
// a white texture for the others), so that the scene parses whichever library it finds. A fallback
// layer with the name of a block is a BadInput error (throwBlockLayerClash), before anything is
// written.
//
// `viewLines` (the default view, camera and lights, of a drawing that has none) follow the object.
void writeSceneFile(OutputSet& outputs, const SceneFiles& files, std::string_view objectName,
                    const SceneState& state, const std::vector<std::string>& fallbackLayers = {},
                    const std::vector<std::string>& viewLines = {});

} // namespace vellomar
