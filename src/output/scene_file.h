#pragma once

#include <string_view>

namespace vellomar {
struct ConversionState;

// The scene file: includes the texture library, the block files and the object include file,
// and places the object (and the camera when one is declared).
void writeSceneFile(std::string_view outputPath, std::string_view objectName, const ConversionState& state);
} // namespace vellomar
