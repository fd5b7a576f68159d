#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellomar {
class Host;

// A 3DFACE record as a mesh of two triangles; empty text for a degenerate face.
std::string convert3DFace(std::string_view record, Host& host);
// The same appended to out, so that a run reuses one buffer. The face's layer (a view into the
// record; empty when it names none) when text was appended; nothing for a degenerate face.
std::optional<std::string_view> appendConvert3DFace(std::string& out, std::string_view record, Host& host);
} // namespace vellomar
