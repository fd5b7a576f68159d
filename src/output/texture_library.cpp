#include "output/texture_library.h"

namespace vellomar {
// Stand-in until the texture library is written.
void writeTextureFile(RunContext&) {}
} // namespace vellomar
