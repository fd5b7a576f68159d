#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vellomar::testing {

// Width and height of a PNG file, from its header; nullopt when the file is no PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& path);

} // namespace vellomar::testing
