#pragma once

#include "convert/camera_path.h"
#include "convert/drawing_camera.h"
#include "convert/extents.h"
#include "convert/object_state.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vellomar {

// The part of a run's state that the side files are written from: what the passes found and counted.
struct SceneState : ObjectState {
    long objectCount = 0; // objects written, in the include file and in block files
    long faceCount = 0;   // 3DFACE entities converted into meshes

    bool cameraDeclared = false;
    bool cameraChosen = false; // the user's camera stands in the scene instead of the drawing's
    bool cameraEntityFound = false;
    DrawingCamera camera; // the latest camera entity's
    bool targetPointFound = false;
    TargetPoint targetPoint;
    bool cameraPathFound = false;
    bool targetPathFound = false;
    bool skyPathFound = false;
    int16_t frameCount = 0;
    std::vector<PathPoint> cameraPath, targetPath; // the points of the latest path of each kind
    std::vector<std::string> blockNames;
    Extents extents; // around what the object include file draws (gathered in the full output)
    // Surfaces passed over in the full output, by entity type: ACIS solids and surfaces and proxy
    // entities, whose geometry the converter cannot read.
    std::map<std::string, long, std::less<>> unreadSurfaces;
    bool solidKernelMissingTold = false; // the run has said that meshing ACIS solids needs Open CASCADE
    bool pipedAcisDataTold = false;      // ... and that a drawing from a pipe keeps its solids out of reach
    long wireCount = 0;       // lines written as tubes, in the include file and in block files
    Extents wireExtents;      // around those of the include file
    bool drawsSurfaces = false; // the include file draws something besides lines
    double wireRadius = 0;    // the tubes' radius when the scene draws them, else 0
    long entitiesPassedOver = 0; // entities the full output could not read, left out with a warning
};

} // namespace vellomar
