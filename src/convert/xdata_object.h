#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct ConvertContext;

// A parametric object (light, text, primitive, profile or group) from its parameter list, on the
// given layer, at the level ctx.state.indentLevel (left as it was found, also when an error passes).
// Empty text for a keyword it does not know. A list without a usable brace group is a BadInput
// error.
std::string convertXDataObject(std::string_view list, std::string_view layer, const ConvertContext& ctx);

// The same, appended to `out`; groups convert their children through it.
void appendXDataObject(std::string& out, std::string_view list, std::string_view layer, const ConvertContext& ctx);
} // namespace vellomar
