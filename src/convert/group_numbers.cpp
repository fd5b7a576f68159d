/*
 * Converts group values to numbers and raises the errors that name a faulty group by its code.
 */
#include "convert/group_numbers.h"

#include "foundation/errors.h"

#include <string>

namespace vellomar {

void throwMissingGroup(int code) {
    throw ConversionError(ErrorKind::TypeMismatch, "group " + std::to_string(code) + " is missing or empty");
}

void throwEmptyGroup(int code) {
    throw ConversionError(ErrorKind::TypeMismatch, "group " + std::to_string(code) + " is empty");
}

double coordinateDouble(int code, std::string_view value) {
    if (value.empty()) {
        // Both cases have length zero; only the data pointer separates a missing group, read as 0,
        // from an empty one.
        if (!isMissingGroup(value)) throwEmptyGroup(code);
        return 0;
    }
    return toDouble(value);
}

int16_t groupInt16(int code, std::string_view value) {
    if (value.empty()) throwMissingGroup(code);
    return toInt16(value);
}

} // namespace vellomar
