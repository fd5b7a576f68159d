#pragma once

#include "foundation/numbers.h"

#include <string_view>

namespace vellomar {

// Strict readings of a parameter item whose type-mismatch error says which value of which object
// it was: `fade distance "abc" of the light_source object is not a number`.
double itemToDouble(std::string_view item, std::string_view what, std::string_view owner);
float itemToSingle(std::string_view item, std::string_view what, std::string_view owner);
// The single and its text as writeSingleOf writes it at `out`.
SingleText itemToSingleText(char* out, std::string_view item, std::string_view what, std::string_view owner);

// An item that is copied into the scene as the drawing writes it and must be a number there: the
// item itself when it reads as one (blanks around it allowed), a type-mismatch error as above
// otherwise. So no item can add statements to the scene or leave one POV-Ray refuses.
std::string_view numberItem(std::string_view item, std::string_view what, std::string_view owner);

} // namespace vellomar
