#pragma once

#include <cstdint>

namespace vellomar {

// The colour (0xRRGGBB) of an AutoCAD colour index 1 to 255; white outside 0 to 255.
uint32_t aciRgb(int index);

} // namespace vellomar
