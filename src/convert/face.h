#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Host;

// A 3DFACE record as a mesh of two triangles; empty text for a degenerate face.
std::string convert3DFace(std::string_view record, Host& host);
} // namespace vellomar
