#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The reading of the decimals that drawings are mostly made of ("137.8332", "-0.5", "12"): at
// most eight characters after the sign, read eight at a time with no branch on the characters.
// Kept in a header so that the converters' loops over coordinates take it in line.
namespace vellomar::decimal {

// Exact powers of ten: every one up to 10^22 is a double without rounding.
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The magnitude with the sign given, without a branch: signs in a drawing follow no pattern a
// processor could predict.
inline double withSign(double magnitude, bool negative) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(magnitude) | uint64_t{negative} << 63);
}

// Up to eight characters of text as one little-endian word, the rest zero, read without
// looking outside the text.
inline uint64_t loadUpTo8(const char* p, size_t n) {
    uint32_t a = 0, b = 0;
    if (n >= 4) {
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        return a | uint64_t{b} << (8 * (n - 4));
    }
    uint64_t word = 0;
    for (size_t i = 0; i < n; ++i) word |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return word;
}

// The high bit of every byte of x that is not zero (exact: no carry runs between bytes).
inline uint64_t nonZeroBytes(uint64_t x) {
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    return (((x & kLow7) + kLow7) | x) & ~kLow7;
}

// Eight digit values (0 to 9, the first in the lowest byte) as one number.
inline uint64_t eightDigits(uint64_t digits) {
    digits = digits * 10 + (digits >> 8);
    return (((digits & 0x000000FF000000FF) * 0x000F424000000064) +
            (((digits >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >> 32;
}

// A decimal of at most eight characters after the sign ("137.8332", "-0.5", "12"), the most
// common of all, read eight characters at a time with no branch on the characters: its digits as
// one number, how many stand after the point and before it, and its sign.
struct ShortDecimal {
    uint64_t mantissa;
    size_t fractionDigits;
    size_t integerDigits;
    bool negative;
};

// Reads such a decimal and writes it as it stands, without the zeros at the end of its fraction
// (and a bare point); a zero is written "0". Null for other forms, left to the ways below.
[[gnu::always_inline]] inline char* putShortForm(char* out, std::string_view text, ShortDecimal& number) {
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    const bool negative = !text.empty() && text[0] == '-';
    const char* p = text.data() + negative;
    const size_t n = text.size() - negative;
    if (n == 0 || n > 8) return nullptr;
    const uint64_t word = loadUpTo8(p, n);
    const uint64_t inText = n == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
    const uint64_t x = (word ^ 0x3030303030303030ULL) & inText; // digit values
    // The high bit of every byte that is no digit: 10 and more, seen as bytes, overflow 0x76.
    const uint64_t others = (((x & ~kHighs) + 0x7676767676767676ULL) | x) & kHighs & inText;
    if (others & (others - 1)) return nullptr; // more than one character that is no digit
    const size_t pointAt = others ? static_cast<size_t>(std::countr_zero(others)) >> 3 : n;
    if (others && p[pointAt] != '.') return nullptr;
    if (pointAt == 0 || (pointAt > 1 && p[0] == '0')) return nullptr; // ".5", "007"
    // The digits without the point, moved up so that the last is the highest byte.
    const size_t below = 8 * pointAt;
    uint64_t digits = x;
    if (others) digits = (x & ((uint64_t{1} << below) - 1)) | (pointAt == 7 ? 0 : (x >> (below + 8)) << below);
    const size_t count = n - (others ? 1 : 0);
    number = {eightDigits(digits << (8 * (8 - count))), count - pointAt, pointAt, negative};
    if (number.mantissa == 0) {
        out[0] = '0';
        return out + 1;
    }
    out[0] = '-';
    char* at = out + negative;
    std::memcpy(at, &word, 8);
    const uint64_t fraction = others && pointAt < 7 ? inText & ~((uint64_t{1} << (below + 8)) - 1) : 0;
    const uint64_t significant = nonZeroBytes(x) & fraction;
    size_t length = significant ? (63 - static_cast<size_t>(std::countl_zero(significant))) / 8 + 1 : pointAt;
    if (p[0] == '0' && (static_cast<size_t>(std::countr_zero(significant)) >> 3) - pointAt - 1 > 3)
        return nullptr; // "0.00001" is written with an exponent
    return at + length;
}

[[gnu::always_inline]] inline char* putShortDecimal(char* out, std::string_view text, double& value) {
    ShortDecimal number;
    char* end = putShortForm(out, text, number);
    if (end) value = withSign(static_cast<double>(number.mantissa) / kPowersOfTen[number.fractionDigits], number.negative);
    return end;
}

} // namespace vellomar::decimal
