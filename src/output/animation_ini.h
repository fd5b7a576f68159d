#pragma once

#include <string_view>

namespace vellomar {
struct ConversionState;

// The POV-Ray animation settings file beside the scene file.
void writeAnimationIni(std::string_view outputPath, const ConversionState& state);
} // namespace vellomar
