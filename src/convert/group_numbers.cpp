#include "convert/group_numbers.h"

#include "shell/errors.h"

#include <string>

namespace vellomar {

void throwMissingGroup(std::string_view code) {
    throw ConversionError(ErrorKind::TypeMismatch, "group " + std::string(code) + " is missing or empty");
}

float groupSingle(std::string_view code, std::string_view value) {
    if (value.empty()) throwMissingGroup(code);
    return toSingle(value);
}

int16_t groupInt16(std::string_view code, std::string_view value) {
    if (value.empty()) throwMissingGroup(code);
    return toInt16(value);
}

} // namespace vellomar
