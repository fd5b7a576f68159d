#pragma once

#include <cstdint>
#include <string_view>

namespace vellomar {

// Strict conversions of a group's value. A missing group (empty value) is a TypeMismatch that
// names the group, so that the message says more than that an empty text is not a number.
double groupDouble(std::string_view code, std::string_view value);
float groupSingle(std::string_view code, std::string_view value);
int16_t groupInt16(std::string_view code, std::string_view value);

} // namespace vellomar
