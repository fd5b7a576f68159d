#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Host;
struct ConversionState;

// A parametric object (light, text, primitive, profile or group) from its parameter list.
std::string convertXDataObject(std::string_view list, std::string_view layer, ConversionState& state, Host& host);
} // namespace vellomar
