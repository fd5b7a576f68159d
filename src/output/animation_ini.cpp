#include "output/animation_ini.h"

namespace vellomar {
// Stand-in until the animation settings are written.
void writeAnimationIni(std::string_view, const ConversionState&) {}
} // namespace vellomar
