#include "output/scene_file.h"

namespace vellomar {
// Stand-in until the scene file is written.
void writeSceneFile(std::string_view, std::string_view, const ConversionState&) {}
} // namespace vellomar
