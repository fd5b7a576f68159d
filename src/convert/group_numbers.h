#pragma once

#include "foundation/numbers.h"

#include <cstdint>
#include <string_view>

namespace vellomar {

// Strict conversions of a group's value. A missing group (empty value) is a TypeMismatch that
// names the group, so that the message says more than that an empty text is not a number.
[[noreturn]] void throwMissingGroup(int code);

int16_t groupInt16(int code, std::string_view value);

// The group's value as a double, written at out as writeDoubleOf writes it.
inline DoubleText writeGroupDouble(char* out, int code, std::string_view value) {
    if (value.empty()) throwMissingGroup(code);
    return writeDoubleOf(out, value);
}

// The group's value as a single, written at out as writeSingleOf writes it.
inline SingleText writeGroupSingle(char* out, int code, std::string_view value) {
    if (value.empty()) throwMissingGroup(code);
    return writeSingleOf(out, value);
}

} // namespace vellomar
