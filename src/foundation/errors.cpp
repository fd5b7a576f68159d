#include "foundation/errors.h"

#include <cstring>

namespace vellomar {

std::string_view errorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::TypeMismatch: return "Type mismatch";
    case ErrorKind::Overflow: return "Overflow";
    case ErrorKind::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorKind::InputPastEnd: return "Input past end of file";
    case ErrorKind::FileError: return "File error";
    case ErrorKind::BadInput: return "Bad input";
    }
    return "Error";
}

ConversionError::ConversionError(ErrorKind kind, std::string detail)
    : std::runtime_error(""), kind_(kind), detail_(std::move(detail)) {
    compose();
}

void ConversionError::locate(std::string_view entity, const InputPlace& place) {
    if (hasLocation()) return;
    entity_ = entity;
    place_ = place;
    compose();
}

void ConversionError::compose() {
    message_ = errorKindName(kind_);
    if (!detail_.empty()) message_ += ": " + detail_;
    if (place_.known()) {
        message_ += " (";
        if (!entity_.empty()) message_ += entity_ + " ";
        message_ += "at " + place_.text() + ")";
    }
}

void throwTypeMismatch(std::string_view text) {
    throw ConversionError(ErrorKind::TypeMismatch, "\"" + std::string(text) + "\" is not a number");
}

void throwFileError(std::string_view action, std::string_view path, int errnoValue) {
    throw ConversionError(ErrorKind::FileError, "cannot " + std::string(action) + " " + std::string(path) +
                                                    ": " + std::strerror(errnoValue));
}

} // namespace vellomar
