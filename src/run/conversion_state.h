#pragma once

#include "output/scene_state.h"

#include <string>

namespace vellomar {

// The state that the routines of a conversion share. The front end owns one for the life of the
// program and passes it to every run.
struct ConversionState : SceneState {
    std::string readPathMacro; // built once at program start
    int spinnerPhase = 0;      // runs on from one run to the next

    // Every run starts from a clean slate, so that a second conversion never inherits the camera,
    // paths or photon settings of the first. The macro text and the spinner live on.
    void startRun() {
        ConversionState fresh;
        fresh.readPathMacro = std::move(readPathMacro);
        fresh.spinnerPhase = spinnerPhase;
        *this = std::move(fresh);
    }
};

} // namespace vellomar
