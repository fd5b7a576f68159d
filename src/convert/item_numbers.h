#pragma once

#include "foundation/numbers.h"

#include <string>
#include <string_view>

namespace vellomar {

// A name in the errors below, in up to two pieces ("box" and " object's photons group"), put
// together only when an error is thrown: the converters name every item they check.
struct ItemName {
    ItemName(const char* whole) : first(whole) {}
    ItemName(std::string_view whole) : first(whole) {}
    ItemName(const std::string& whole) : first(whole) {}
    ItemName(std::string_view head, std::string_view tail) : first(head), second(tail) {}

    std::string text() const;

    std::string_view first, second;
};

// Strict readings of a parameter item whose type-mismatch error says which value of which object
// it was: `fade distance "abc" of the light_source object is not a number`.
double itemToDouble(std::string_view item, ItemName what, ItemName owner);
// The single and its text as writeSingleOf writes it at `out`.
SingleText itemToSingleText(char* out, std::string_view item, ItemName what, ItemName owner);

// An item that is copied into the scene as the drawing writes it and must be a number there: the
// item itself when it reads as one (blanks around it allowed), a type-mismatch error as above
// otherwise. So no item can add statements to the scene or leave one POV-Ray refuses.
std::string_view numberItem(std::string_view item, ItemName what, ItemName owner);

} // namespace vellomar
