#pragma once

#include "foundation/input_place.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace vellomar {

// The kinds of run-time failure a conversion can end with.
enum class ErrorKind {
    TypeMismatch,        // a strict number conversion of text that is not a number
    Overflow,            // a 16-bit conversion outside -32768..32767
    SubscriptOutOfRange, // an index outside a table
    InputPastEnd,        // reading past the end of the drawing
    FileError,           // a file that cannot be opened, created, written, deleted or renamed
    BadInput,            // input that is no usable DXF, or a malformed structure in it
    Interrupted,         // the front end asked the run to stop (a signal, a cancel)
};

std::string_view errorKindName(ErrorKind kind);

// The one exception type of the conversion. It carries the kind, a detail text and, once the
// entity loop has seen it, the entity type and its place: the DXF line of an ASCII drawing, the
// byte offset of a binary one.
class ConversionError : public std::runtime_error {
public:
    ConversionError(ErrorKind kind, std::string detail);

    ErrorKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }
    const std::string& entity() const { return entity_; }
    long dxfLine() const { return place_.dxfLine(); }
    const InputPlace& place() const { return place_; }
    bool hasLocation() const { return place_.known(); }

    // Fills in where the error happened unless an inner caller already did.
    void locate(std::string_view entity, const InputPlace& place);
    void locate(std::string_view entity, long dxfLine) { locate(entity, InputPlace::line(dxfLine)); }
    // Where the reader stopped, for an error at the end of the drawing ("after line 20 of x.dxf"):
    // the message names it together with the entity it was reading, if any, in one place.
    void endedAt(std::string_view where);
    // An error in the drawing's structure (its lines, groups, sections), after which no further
    // entity can be read: a run that passes over an unreadable entity still ends on it.
    void markStructural() { structural_ = true; }
    bool structural() const { return structural_; }

    const char* what() const noexcept override { return message_.c_str(); }

private:
    void compose();

    ErrorKind kind_;
    std::string detail_;
    std::string entity_;
    InputPlace place_;
    std::string ended_;
    std::string message_;
    bool structural_ = false;
};

[[noreturn]] void throwTypeMismatch(std::string_view text);
[[noreturn]] void throwFileError(std::string_view action, std::string_view path, int errnoValue);

} // namespace vellomar
