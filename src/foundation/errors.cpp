/*
 * Composes the message of a conversion error from its kind, detail and place. The place can arrive
 * after construction, through locate or endedAt in either order, so both rebuild the whole text,
 * which what() then returns as stored.
 */
#include "foundation/errors.h"

#include "foundation/quoted_text.h"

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
    case ErrorKind::Interrupted: return "Interrupted";
    }
    return "Error";
}

// The base class gets an empty text because what() is overridden to return message_.
ConversionError::ConversionError(ErrorKind kind, std::string detail)
    : std::runtime_error(""), kind_(kind), detail_(std::move(detail)) {
    compose();
}

void ConversionError::locate(std::string_view entity, const InputPlace& place) {
    // The first known place wins; an unknown one leaves the error open to a later call.
    if (hasLocation()) return;
    entity_ = entity;
    place_ = place;
    compose();
}

void ConversionError::endedAt(std::string_view where) {
    ended_ = where;
    compose();
}

// "... (POLYLINE at DXF line 6)", "... (after line 20 of x.dxf, in the POLYLINE at DXF line 6)".
void ConversionError::compose() {
    message_ = errorKindName(kind_);
    if (!detail_.empty()) message_ += ": " + detail_;
    std::string place = ended_;
    if (place_.known()) {
        // Without an entity name the text reads ", in the item at ...".
        if (!place.empty()) place += ", in the " + (entity_.empty() ? std::string("item") : entity_) + ' ';
        else if (!entity_.empty()) place = entity_ + ' ';
        place += "at " + place_.text();
    }
    if (!place.empty()) message_ += " (" + place + ")";
}

void throwTypeMismatch(std::string_view text) {
    throw ConversionError(ErrorKind::TypeMismatch, quotedText(text) + " is not a number");
}

// The caller passes errno's value in, since building the strings here could change errno.
void throwFileError(std::string_view action, std::string_view path, int errnoValue) {
    throw ConversionError(ErrorKind::FileError, "cannot " + std::string(action) + " " + std::string(path) +
                                                    ": " + std::strerror(errnoValue));
}

} // namespace vellomar
