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

} // namespace vellomar
