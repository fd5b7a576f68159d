#pragma once

#include <string_view>

// The plain decimals longer than the short ones ("-1234.56789012", and "1230.691451061304" as CAD
// programs write coordinates, with 16 significant digits): a sign, digits, a point, digits, no
// blanks and no exponent. Each is read in one pass and written as the number formatting writes
// its value: the digits as they stand, without the zeros at either end, cut to 15 (double) or 7
// (single) significant digits and rounded as the value rounds. Null for any other text, and for
// the few numbers these ways do not settle (a rounding that lies at a half, a magnitude that takes
// an exponent): the careful ways take those.
namespace vellomar::decimal {

// A plain decimal of at most 19 digits whose first significant digit stands between 10^-4 and
// 10^14; `out` has room for 32 characters.
char* putPlainDouble(char* out, std::string_view text, double& value);

// A plain decimal of 8 to 19 significant digits, read as the nearest single, whose first digit
// stands between 10^-4 and 10^6; `out` has room for 32 characters.
char* putLongSingle(char* out, std::string_view text, float& value);

} // namespace vellomar::decimal
