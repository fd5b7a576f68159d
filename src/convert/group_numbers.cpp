#include "convert/group_numbers.h"

#include "shell/errors.h"
#include "shell/numbers.h"

#include <string>

namespace vellomar {
namespace {

void requirePresent(std::string_view code, std::string_view value) {
    if (value.empty())
        throw ConversionError(ErrorKind::TypeMismatch, "group " + std::string(code) + " is missing or empty");
}

} // namespace

double groupDouble(std::string_view code, std::string_view value) {
    requirePresent(code, value);
    return toDouble(value);
}

float groupSingle(std::string_view code, std::string_view value) {
    requirePresent(code, value);
    return toSingle(value);
}

int16_t groupInt16(std::string_view code, std::string_view value) {
    requirePresent(code, value);
    return toInt16(value);
}

} // namespace vellomar
