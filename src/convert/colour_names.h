#pragma once

#include <string_view>

namespace vellomar {

// Whether a word names a colour of POV-Ray's colors.inc (which the texture library includes):
// "White", "Red", "MediumSeaGreen", ... These are the colours a light of the drawing may have.
bool isColourName(std::string_view word);

} // namespace vellomar
