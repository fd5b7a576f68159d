#pragma once

#include <cstdint>
#include <string_view>

namespace vellomar {

// Checks for the values that the camera and the path files copy from the drawing as text: a value
// that is no number would leave POV-Ray text that does not parse, so it ends the conversion with an
// error that names what the value stands for ("camera view angle \"abc\" is not a number").

// The text itself when it reads as a number (blanks around it allowed); a TypeMismatch otherwise.
std::string_view requireNumber(std::string_view text, std::string_view what);
// The text as a 16-bit integer (rounded, halves to even); TypeMismatch or Overflow otherwise.
int16_t requireInt16(std::string_view text, std::string_view what);

} // namespace vellomar
