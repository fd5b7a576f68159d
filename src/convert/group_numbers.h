#pragma once

#include "foundation/numbers.h"

#include <cstdint>
#include <string_view>

namespace vellomar {

// Strict conversions of a group's value, as CodeSlots or Record::value give it: a view without
// data for a group the record lacks, a view into the record for one it holds.
//
// A missing coordinate group reads as 0, DXF's default; a coordinate group that is there with an
// empty value is a TypeMismatch that names the group, as is any value that is not a number.
// Other groups (counts, flags) have no default: missing or empty is a TypeMismatch too.
[[noreturn]] void throwMissingGroup(int code);
[[noreturn]] void throwEmptyGroup(int code);

inline bool isMissingGroup(std::string_view value) { return value.data() == nullptr; }

double coordinateDouble(int code, std::string_view value);
int16_t groupInt16(int code, std::string_view value);
// A flags or number group that DXF lets be left out: missing or empty reads as 0.
inline int16_t groupInt16OrZero(int code, std::string_view value) {
    return value.empty() ? 0 : groupInt16(code, value);
}

// The coordinate's value as a double, written at out as writeDoubleOf writes it.
inline DoubleText writeCoordinate(char* out, int code, std::string_view value) {
    if (value.empty()) {
        if (!isMissingGroup(value)) throwEmptyGroup(code);
        *out = '0';
        return {0.0, out + 1};
    }
    return writeDoubleOf(out, value);
}

// The coordinate's value as a single, written at out as writeSingleOf writes it.
inline SingleText writeCoordinateSingle(char* out, int code, std::string_view value) {
    if (value.empty()) {
        if (!isMissingGroup(value)) throwEmptyGroup(code);
        *out = '0';
        return {0.0f, out + 1};
    }
    return writeSingleOf(out, value);
}

} // namespace vellomar
