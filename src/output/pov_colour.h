#pragma once

#include <cstdint>
#include <string>

namespace vellomar {

// A colour as POV-Ray names it after "color ", as the basic output names it: the name colors.inc
// gives to the AutoCAD colour indices 0 to 9 ("Black", "Red", ..., "DimGrey"), otherwise
// "rgb <r, g, b>" from the palette.
void appendIndexColour(std::string& out, int index);
// The colour CAD shows for an index, from its palette for every index, as the full output names it:
// 4 is cyan ("rgb <0, 1, 1>"), 8 grey 128, 9 grey 192 (colors.inc's Turquoise, Grey and DimGrey are
// other colours).
void appendPaletteColour(std::string& out, int index);
// A true colour 0xRRGGBB as "rgb <r, g, b>".
void appendRgbColour(std::string& out, uint32_t rgb);

} // namespace vellomar
