#include "convert/group_numbers.h"

#include "foundation/errors.h"

#include <string>

namespace vellomar {

void throwMissingGroup(int code) {
    throw ConversionError(ErrorKind::TypeMismatch, "group " + std::to_string(code) + " is missing or empty");
}

int16_t groupInt16(int code, std::string_view value) {
    if (value.empty()) throwMissingGroup(code);
    return toInt16(value);
}

} // namespace vellomar
