#include "dxf/shortest_double.h"

#include "foundation/short_decimal.h"

#include <algorithm>
#include <charconv>

namespace vellomar::shortest {

// The characters of the digits stand in the words in the order of a little-endian machine's memory;
// on another machine writeShortestDouble leaves all to std::to_chars.
constexpr std::array<uint32_t, 10000> fourDigitTable() {
    std::array<uint32_t, 10000> table{};
    for (uint32_t n = 0; n < 10000; ++n)
        table[n] = (0x30 + n / 1000) | (0x30 + n / 100 % 10) << 8 | (0x30 + n / 10 % 10) << 16 | (0x30 + n % 10) << 24;
    return table;
}
constexpr std::array<uint32_t, 10000> kFourDigits = fourDigitTable();

namespace {

using decimal::kPowersOfTen;
constexpr int kMostDecimals = 16;
// Below 2^50 a scaled value lies within 3/16 of the integer of any decimal that reads back to it,
// so rounding finds that integer, and no other decimal of as many places reads back.
constexpr int kScaledBits = 50;

__extension__ using Bytes16 = unsigned __int128; // 16 characters, the first in the lowest byte

constexpr uint64_t kZeros = 0x3030303030303030u; // "00000000"

// The 8 digits of n < 10^8, zeros in front.
uint64_t eightDigitsOf(uint64_t n) { return kFourDigits[n / 10000] | uint64_t{kFourDigits[n % 10000]} << 32; }

// One bit per character of the word that is not '0', the first character in bit 0.
unsigned nonZeroDigits(uint64_t digits) {
    const uint64_t high = decimal::nonZeroBytes(digits ^ kZeros);
    return static_cast<unsigned>(((high >> 7) * 0x0102040810204080u) >> 56);
}

void store16(char* out, Bytes16 text) {
    const auto low = static_cast<uint64_t>(text);
    const auto high = static_cast<uint64_t>(text >> 64);
    std::memcpy(out, &low, 8);
    std::memcpy(out + 8, &high, 8);
}

// m / 10^decimals, 0 < m < 2^50, as to_chars writes it, or nullptr where to_chars takes the
// exponent form because it is shorter (on a tie it keeps the plain form). The digits stand as 16
// characters in registers; the parts of the text are cut from them by shifts and written with
// fixed-size stores.
char* writeDecimal(char* out, bool negative, uint64_t m, int decimals) {
    const uint64_t high = eightDigitsOf(m / 100000000);
    const uint64_t low = eightDigitsOf(m % 100000000);
    const Bytes16 digits = Bytes16{low} << 64 | high;
    const unsigned nonZero = nonZeroDigits(high) | nonZeroDigits(low) << 8;
    const int first = std::countr_zero(nonZero);
    const int last = static_cast<int>(std::bit_width(nonZero)) - 1;
    const int point = kMostDecimals - decimals; // the first decimal
    const int wholeDigits = std::max(0, point - first);
    const int fraction = std::max(0, last - point + 1);
    const int significant = last - first + 1;
    if (fraction == 0) {
        // An integer: "1e+05" is shorter than "100000".
        if (wholeDigits > significant + (significant > 1) + 4) return nullptr; // "e+15": two exponent digits
    } else if (wholeDigits == 0) {
        // Below 1: "0.001" against "1e-03", "0.00012" against "1.2e-04".
        if (first - point > 2 + (significant > 1)) return nullptr;
    }
    *out = '-';
    out += negative;
    if (wholeDigits > 0) {
        store16(out, digits >> (8 * first));
        out += wholeDigits;
    } else {
        *out++ = '0';
    }
    if (fraction > 0) {
        *out++ = '.';
        store16(out, point < 16 ? digits >> (8 * point) : Bytes16{});
        out += fraction;
    }
    return out;
}

} // namespace

char* writeAnyDouble(char* out, double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const double magnitude = std::bit_cast<double>(bits & ~(uint64_t{1} << 63));
    const int exponent = static_cast<int>(bits >> 52 & 0x7ff) - 1023;
    if (std::endian::native == std::endian::little && exponent < kScaledBits && magnitude != 0) {
        // The most decimals that keep the scaled value below 2^50, floor((49 - e) * log10 2) from
        // the binary exponent e (rounded down where it is off, which only costs decimals).
        const int decimals = std::min(kMostDecimals, ((kScaledBits - 1 - exponent) * 78913) >> 18);
        const auto m = static_cast<uint64_t>(magnitude * kPowersOfTen[decimals] + 0.5);
        // When this decimal reads back as the value, its shortest form is it without its trailing
        // zeros.
        if (static_cast<double>(m) / kPowersOfTen[decimals] == magnitude)
            if (char* end = writeDecimal(out, bits >> 63, m, decimals)) return end;
    }
    return std::to_chars(out, out + kMaxShortestDouble, value).ptr;
}

} // namespace vellomar::shortest
