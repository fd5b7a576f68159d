#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellomar {

// The state that the routines of a conversion share. The front end owns one for the life of the
// program and passes it to every run.
struct ConversionState {
    long objectCount = 0; // objects written, in the include file and in block files
    long faceCount = 0;   // 3DFACE entities converted into meshes
    int indentLevel = 0;  // nesting level of the object text being built

    std::string readPathMacro; // built once at program start

    bool cameraDeclared = false;
    bool cameraEntityFound = false;
    std::string cameraParams;
    bool targetPointFound = false;
    std::string targetPointEntity;
    bool cameraPathFound = false;
    bool targetPathFound = false;
    bool skyPathFound = false;
    int16_t frameCount = 0;
    bool photonsUsed = false;
    std::vector<std::string> blockNames;

    int spinnerPhase = 0; // runs on from one run to the next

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
