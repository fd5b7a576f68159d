#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vellomar {

// Room for any text writeShortestDouble writes, and for the bytes it may write past that text.
inline constexpr size_t kMaxShortestDouble = 40;

namespace shortest {

// Writes any value; writeShortestDouble's own path for the common values costs a fraction of it.
char* writeAnyDouble(char* out, double value);

// The four digits of every number below 10^4 as characters, the first in the lowest byte.
extern const std::array<uint32_t, 10000> kFourDigits;

} // namespace shortest

// Writes the shortest text that reads back to exactly `value`, the text std::to_chars writes
// without a precision ("133.5321", "0.1", "1e-05", "-0"); returns its end, and may write up to
// kMaxShortestDouble bytes.
//
// Values below 10^4 with at most four decimals (most of what drawings hold) are written here from
// the digits of value * 10^4: the whole part from its first digit that is not 0 (or its last), the
// decimals up to the last that is not 0. Whether a value is one of them is a division of two exact
// doubles, which rounds as reading the decimal text does.
inline char* writeShortestDouble(char* out, double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const double magnitude = std::bit_cast<double>(bits & ~(uint64_t{1} << 63));
    if (std::endian::native == std::endian::little && magnitude < 1e4) { // false for NaN
        const auto m = static_cast<uint32_t>(static_cast<int32_t>(magnitude * 1e4 + 0.5));
        // Below 0.001 (and 0) to_chars may take the exponent form: "1e-04".
        if (m >= 10 && static_cast<double>(m) / 1e4 == magnitude) {
            const uint32_t whole = shortest::kFourDigits[m / 10000];
            const uint32_t decimals = shortest::kFourDigits[m % 10000];
            const int first = std::countr_zero((whole ^ 0x30303030u) | 0x01000000u) >> 3;
            const int wholeLength = 4 - first;
            const int decimalLength = (std::bit_width(decimals ^ 0x30303030u) + 7) >> 3;
            *out = '-';
            out += bits >> 63;
            const uint32_t wholeDigits = whole >> (8 * first);
            std::memcpy(out, &wholeDigits, 4);
            out[wholeLength] = '.';
            std::memcpy(out + wholeLength + 1, &decimals, 4);
            return out + wholeLength + decimalLength + (decimalLength != 0);
        }
        if (magnitude == 0) {
            *out = '-';
            out += bits >> 63;
            *out = '0';
            return out + 1;
        }
    }
    return shortest::writeAnyDouble(out, value);
}

} // namespace vellomar
