#include "output/camera.h"

#include "shell/conversion_state.h"

namespace vellomar {
// Stand-ins until the camera is built.
bool setCamera(std::string_view list, ConversionState& state) {
    state.cameraParams = list;
    state.cameraEntityFound = true;
    return true;
}
std::string buildCamera(ConversionState&, std::string_view) { return "camera {\n}\n"; }
} // namespace vellomar
