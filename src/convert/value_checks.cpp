/*
 * Puts the name of the checked value in front of the error message, and gives numeric text back
 * unchanged.
 */
#include "convert/value_checks.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

#include <string>

namespace vellomar {

std::string_view requireNumber(std::string_view text, std::string_view what) {
    if (!isNumeric(text))
        throw ConversionError(ErrorKind::TypeMismatch,
                              std::string(what) + " " + quotedText(text) + " is not a number");
    return text;
}

int16_t requireInt16(std::string_view text, std::string_view what) {
    try {
        return toInt16(text);
    } catch (const ConversionError& error) {
        // The error from toInt16 does not name the value, so it is rethrown with its kind kept.
        throw ConversionError(error.kind(), std::string(what) + " " + error.detail());
    }
}

} // namespace vellomar
