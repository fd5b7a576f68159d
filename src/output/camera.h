#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct ConversionState;

// Records the camera entity's parameter list; returns true (the camera is declared).
bool setCamera(std::string_view list, ConversionState& state);
// The camera declaration's body ("camera {" ... "}"), lines ending in LF.
std::string buildCamera(ConversionState& state, std::string_view outputPath);
} // namespace vellomar
