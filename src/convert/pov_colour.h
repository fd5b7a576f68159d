#pragma once

#include <cstdint>
#include <string>

namespace vellomar {

// A colour as POV-Ray names it after "color ": the name colors.inc gives to the AutoCAD colour
// indices 0 to 9 ("Black", "Red", ..., "DimGrey"), otherwise "rgb <r, g, b>" from the palette.
void appendIndexColour(std::string& out, int index);
// A true colour 0xRRGGBB as "rgb <r, g, b>".
void appendRgbColour(std::string& out, uint32_t rgb);

} // namespace vellomar
