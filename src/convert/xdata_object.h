#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Host;
struct ConversionState;

// A parametric object (light, text, primitive, profile or group) from its parameter list, on the
// given layer, at the level state.indentLevel (left as it was found, also when an error passes).
// Empty text for a keyword it does not know. A list without a usable brace group is a BadInput
// error.
std::string convertXDataObject(std::string_view list, std::string_view layer, ConversionState& state, Host& host);

// The same, appended to `out`; groups convert their children through it.
void appendXDataObject(std::string& out, std::string_view list, std::string_view layer, ConversionState& state,
                       Host& host);
} // namespace vellomar
