#include "foundation/plain_decimal.h"

#include "foundation/short_decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vellomar::decimal {
namespace {

constexpr size_t kMaxDigits = 19; // a uint64_t holds every number of 19 digits
constexpr size_t kMaxSize = 24;   // characters after the sign: three words
constexpr uint64_t kTwoToThe53 = uint64_t{1} << 53; // from here on not every integer is a double
constexpr uint64_t kZeros = 0x3030303030303030ULL;  // '0' in every byte
constexpr uint64_t kHighs = 0x8080808080808080ULL;
constexpr uint64_t kIntegerPowers[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000,
                                       10000000000000000,
                                       100000000000000000,
                                       1000000000000000000};

uint64_t load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The bytes of a word that belong to a text of `size` characters from the word's start.
uint64_t inText(size_t size) { return size >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * size)) - 1; }

// The number that `size` digits (at most 19) stand for, eight at a time.
[[gnu::always_inline]] inline uint64_t digitsValue(const char* p, size_t size) {
    const size_t head = size % 8;
    uint64_t value = 0;
    if (head) value = eightDigits(((loadUpTo8(p, head) ^ kZeros) & inText(head)) << (8 * (8 - head)));
    for (size_t at = head; at < size; at += 8) value = value * 100000000 + eightDigits(load8(p + at) ^ kZeros);
    return value;
}

// The index of the lowest and of the highest byte whose high bit is set in three words, which
// are not all zero.
size_t lowestByte(const uint64_t (&bits)[3]) {
    if (bits[0]) return static_cast<size_t>(std::countr_zero(bits[0])) / 8;
    if (bits[1]) return 8 + static_cast<size_t>(std::countr_zero(bits[1])) / 8;
    return 16 + static_cast<size_t>(std::countr_zero(bits[2])) / 8;
}
size_t highestByte(const uint64_t (&bits)[3]) {
    if (bits[2]) return 23 - static_cast<size_t>(std::countl_zero(bits[2])) / 8;
    if (bits[1]) return 15 - static_cast<size_t>(std::countl_zero(bits[1])) / 8;
    return 7 - static_cast<size_t>(std::countl_zero(bits[0])) / 8;
}

// A plain decimal as read: the text after its sign as three words (zero past its end), where its
// point stands, and its digits as one number.
// Left uninitialised: readPlain sets every member (zeroing it first costs as much as the reading).
struct Plain {
    bool negative;
    const char* text; // after the sign
    size_t size;
    uint64_t words[3];
    uint64_t nonZero[3]; // the high bit of every byte that is no '0'
    size_t point;        // its index, or `size` without one
    uint64_t mantissa;   // every digit, the fraction's after the integer's
    size_t fractionDigits() const { return point < size ? size - point - 1 : 0; }
};

// Reads sign, digits, point, digits to the end of the text, a word at a time: false for any other
// form, for more than 19 digits or 24 characters, and for leading zeros ("007", ".5").
[[gnu::always_inline]] inline bool readPlain(std::string_view text, Plain& number) {
    if (text.empty()) return false;
    number.negative = text[0] == '-';
    const size_t sign = number.negative || text[0] == '+' ? 1 : 0;
    const char* p = text.data() + sign;
    const size_t size = text.size() - sign;
    if (size == 0 || size > kMaxSize) return false;
    number.text = p;
    number.size = size;
    uint64_t others[3];
    // From eight characters on, a word that the text ends in is its last eight characters moved
    // down: no loads byte by byte.
    const uint64_t last = size >= 8 ? load8(p + size - 8) : loadUpTo8(p, size);
    for (size_t w = 0; w < 3; ++w) {
        const size_t at = 8 * w;
        const size_t here = size > at ? std::min<size_t>(size - at, 8) : 0;
        const uint64_t mask = inText(here);
        number.words[w] = here == 8 ? load8(p + at) : here == 0 ? 0 : size >= 8 ? last >> (8 * (8 - here)) : last;
        const uint64_t x = (number.words[w] ^ kZeros) & mask; // digit values
        // The high bit of every byte that is no digit: 10 and more, seen as bytes, overflow 0x76.
        others[w] = (((x & ~kHighs) + 0x7676767676767676ULL) | x) & kHighs & mask;
        number.nonZero[w] = nonZeroBytes(x);
    }
    // At most one character that is no digit (without a popcount, which not every processor has).
    const int words = (others[0] != 0) + (others[1] != 0) + (others[2] != 0);
    const uint64_t other = others[0] | others[1] | others[2];
    if (words > 1 || (other & (other - 1))) return false;
    const bool hasPoint = other != 0;
    number.point = hasPoint ? lowestByte(others) : size;
    if (hasPoint && p[number.point] != '.') return false;
    if (number.point == 0 || (number.point > 1 && p[0] == '0')) return false;
    if (size - hasPoint > kMaxDigits) return false;
    const size_t point = number.point;
    const size_t fraction = number.fractionDigits();
    if (hasPoint && point <= 8 && fraction >= 8 && fraction <= 16 && size >= 16) {
        // Coordinates as CAD writes them ("1230.691451061304"): the whole digits from the first
        // word, the last eight digits and the ones between, each in one step.
        const uint64_t whole = eightDigits(((number.words[0] ^ kZeros) & inText(point)) << (8 * (8 - point)));
        const uint64_t high = eightDigits((load8(p + size - 16) ^ kZeros) & ~inText(16 - fraction));
        const uint64_t low = eightDigits(last ^ kZeros);
        number.mantissa = (whole * kIntegerPowers[fraction - 8] + high) * 100000000 + low;
        return true;
    }
    number.mantissa = digitsValue(p, point);
    if (hasPoint) number.mantissa = number.mantissa * kIntegerPowers[fraction] + digitsValue(p + point + 1, fraction);
    return true;
}

// The shape of nearly every coordinate that CAD programs write: 16 to 20 characters after a
// minus sign or none, a point after the first one to seven, the first no zero
// ("1230.691451061304", "-8.141465400346082"). Read from three words that the text holds, with
// no branch on its characters.
struct CadDecimal {
    bool negative;
    const char* text; // after the sign
    size_t size;
    size_t point;
    uint64_t words[2]; // the first sixteen characters
    uint64_t last;     // the last eight
    uint64_t mantissa;
    size_t fractionDigits() const { return size - point - 1; }
};

// The high bit of every byte of eight characters that is no digit (x: the characters minus '0').
uint64_t nonDigits(uint64_t x) { return (((x & ~kHighs) + 0x7676767676767676ULL) | x) & kHighs; }

[[gnu::always_inline]] inline bool readCadDecimal(std::string_view text, CadDecimal& number) {
    number.negative = !text.empty() && text[0] == '-';
    const char* p = text.data() + number.negative;
    const size_t size = text.size() - number.negative;
    if (size < 16 || size > 20) return false;
    const uint64_t first = load8(p);
    const uint64_t second = load8(p + 8);
    const uint64_t last = load8(p + size - 8); // with `second`, every character from the ninth on
    const uint64_t others = nonDigits(first ^ kZeros);
    if ((nonDigits(second ^ kZeros) | nonDigits(last ^ kZeros)) || others == 0 || (others & (others - 1))) return false;
    const size_t point = static_cast<size_t>(std::countr_zero(others)) / 8;
    const size_t fraction = size - point - 1;
    if (point == 0 || p[point] != '.' || p[0] == '0' || fraction > 16) return false;
    number.text = p;
    number.size = size;
    number.point = point;
    number.words[0] = first;
    number.words[1] = second;
    number.last = last;
    // The whole digits, the last eight digits and the ones between, each in one step.
    const uint64_t whole = eightDigits(((first ^ kZeros) & inText(point)) << (8 * (8 - point)));
    const uint64_t high = eightDigits((load8(p + size - 16) ^ kZeros) & ~inText(16 - fraction));
    const uint64_t low = eightDigits(last ^ kZeros);
    number.mantissa = (whole * kIntegerPowers[fraction - 8] + high) * 100000000 + low;
    return true;
}

// A mantissa of more than 53 bits over 10^fractionDigits, correctly rounded: divided in the 64
// bits of x87's extended precision where there is one (the mantissa and the power are exact
// there), and rounded on to a double unless that lands on a half between two doubles; else by
// the library's reading.
double longMagnitude(uint64_t mantissa, size_t fractionDigits, const char* text, const char* end) {
    // An even mantissa below 2^54 over a power of ten from 10 on: both halved, both exact doubles.
    if (mantissa % 2 == 0 && mantissa < uint64_t{1} << 54 && fractionDigits >= 1 && fractionDigits <= 22)
        return static_cast<double>(mantissa / 2) / (kPowersOfTen[fractionDigits] / 2);
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        // Every power of ten up to 10^27 is exact in 64 bits.
        static constexpr long double kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                                  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
        if (mantissa < uint64_t{1} << 63 && fractionDigits < std::size(kPowers)) {
            const auto whole = static_cast<long double>(static_cast<int64_t>(mantissa));
            const long double quotient = whole / kPowers[fractionDigits];
            uint64_t bits;
            std::memcpy(&bits, &quotient, sizeof bits); // the 64-bit mantissa comes first
            if ((bits & 0x7ff) != 0x400) return static_cast<double>(quotient);
        }
    }
    double magnitude;
    std::from_chars(text, end, magnitude);
    return magnitude;
}

// The decimal's value, correctly rounded: in one division when the mantissa is a double.
template <typename Decimal>
double valueOf(const Decimal& number) {
    const size_t fractionDigits = number.fractionDigits();
    const double magnitude =
        number.mantissa <= kTwoToThe53
            ? static_cast<double>(number.mantissa) / kPowersOfTen[fractionDigits]
            : longMagnitude(number.mantissa, fractionDigits, number.text, number.text + number.size);
    return withSign(magnitude, number.negative);
}

// The sign of magnitude - middle x 10^-fractionDigits, exactly, for a positive normal double
// below 2^53: both sides scaled to integers of at most 128 bits. False in `settled` where they do
// not fit.
int compareWithDecimal(double magnitude, uint64_t middle, size_t fractionDigits, bool& settled) {
    using Wide = unsigned __int128;
    const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    const int shift = 1075 - static_cast<int>(bits >> 52); // magnitude = significand x 2^-shift
    const uint64_t significand = (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
    settled = shift > 0 && fractionDigits < std::size(kIntegerPowers) && 64 - std::countl_zero(middle) + shift <= 127;
    if (!settled) return 0;
    const Wide left = static_cast<Wide>(significand) * kIntegerPowers[fractionDigits];
    const Wide right = static_cast<Wide>(middle) << shift;
    return (left > right) - (left < right);
}

// Whether the value of a decimal rounds up at its cut, as far as its text tells: the digits after
// the cut (`rest`, `restDigits` of them) against a half, when the value's distance from the text
// (at most 2^-53 of it) cannot carry it across. `digits` are the significant digits without the
// zeros they end in. 1 up, -1 down, 0 when the value itself has to be compared with the half.
int sideOfHalf(uint64_t digits, uint64_t rest, size_t restDigits) {
    if (restDigits == 1) {
        // Sixteen digits: below 9 x 10^15 the distance is less than a unit of the last one.
        // Worked out without a branch: the digit follows no pattern a processor could predict.
        const int far = digits < 9000000000000000;
        const int up = (rest >= 7) | ((rest == 6) & far);
        const int down = (rest <= 3) | ((rest == 4) & far);
        return up - down;
    }
    const uint64_t half = 5 * kIntegerPowers[restDigits - 1];
    const double bound = static_cast<double>(digits) * 0x1.0001p-53; // in units of the last digit
    if (std::fabs(static_cast<double>(rest) - static_cast<double>(half)) <= bound) return 0;
    return rest > half ? 1 : -1;
}

// Whether the decimal rounds up at its cut: by its text, else by its value against the half.
// False in `settled` at a half or beyond exact reach.
bool roundsUp(double value, uint64_t digits, uint64_t rest, size_t restDigits, size_t fractionDigits,
              bool& settled) {
    settled = true;
    if (const int side = sideOfHalf(digits, rest, restDigits)) return side > 0;
    const uint64_t half = 5 * kIntegerPowers[restDigits - 1];
    const int side = compareWithDecimal(std::fabs(value), digits - rest + half, fractionDigits, settled);
    settled = settled && side != 0;
    return side > 0;
}

} // namespace

namespace {

constexpr size_t kDoubleDigits = 15;

// putPlainDouble for the shape CAD writes: the text copied in three words, its zeros at the end
// found in the last, and the cut after the fifteenth digit at the sixteenth character.
char* putCadDouble(char* out, const CadDecimal& number, double& value, bool& served) {
    // The value last, so that nothing waits for its division.
    auto done = [&](char* end) {
        value = valueOf(number);
        return end;
    };
    out[0] = '-';
    char* o = out + number.negative;
    std::memcpy(o, number.words, 16);
    std::memcpy(o + number.size - 8, &number.last, 8);
    const uint64_t nonZero = nonZeroBytes(number.last ^ kZeros);
    served = nonZero != 0; // eight zeros at the end: the general way
    if (!served) return nullptr;
    const size_t zeros = static_cast<size_t>(std::countl_zero(nonZero)) / 8; // the zeros the text ends in
    const size_t end = number.size - zeros;
    const size_t significant = end - 1; // every digit, none of them a leading zero
    if (significant <= kDoubleDigits) return done(o + end);
    const size_t point = number.point;
    const size_t cut = kDoubleDigits + 1; // the point stands before it
    const size_t restDigits = significant - kDoubleDigits;
    uint64_t rest = static_cast<uint64_t>(o[cut] - '0');
    for (size_t c = cut + 1; c < end; ++c) rest = rest * 10 + static_cast<uint64_t>(o[c] - '0');
    const uint64_t digits = zeros ? number.mantissa / kIntegerPowers[zeros] : number.mantissa;
    int side = sideOfHalf(digits, rest, restDigits);
    if (side == 0) {
        bool settled;
        const uint64_t half = 5 * kIntegerPowers[restDigits - 1];
        side = compareWithDecimal(std::fabs(valueOf(number)), digits - rest + half, end - point - 1, settled);
        if (!settled || side == 0) return nullptr;
    }
    const bool up = side > 0;
    // One test for a carry that runs on (an "&&" would branch on `up`, which no processor predicts).
    if (up & (o[cut - 1] == '9')) {
        size_t c = cut;
        while (c > 0 && (o[c - 1] == '9' || o[c - 1] == '.')) {
            if (o[c - 1] == '9') o[c - 1] = '0';
            --c;
        }
        if (c == 0) { // all nines: a power of ten, "1" and the zeros before the point
            o[0] = '1';
            std::memset(o + 1, '0', point);
            return done(o + point + 1);
        }
        ++o[c - 1];
    } else {
        o[cut - 1] = static_cast<char>(o[cut - 1] + up);
    }
    // The zeros the kept digits end in, found in the word of characters 8 to 15 (digits all: the
    // point stands before them); where all eight are zeros, one by one.
    const uint64_t keptNonZero = nonZeroBytes(load8(o + 8) ^ kZeros);
    size_t kept = keptNonZero ? 16 - static_cast<size_t>(std::countl_zero(keptNonZero)) / 8 : 8;
    while (o[kept - 1] == '0') --kept;
    return done(o + (kept == point + 1 ? point : kept));
}

[[gnu::noinline]] char* putOtherPlainDouble(char* out, std::string_view text, double& value) {
    Plain number;
    if (!readPlain(text, number)) return nullptr;
    value = valueOf(number);
    if (number.mantissa == 0) {
        out[0] = '0';
        return out + 1;
    }
    // The text as it stands, without a "+" and without the zeros its fraction ends in.
    out[0] = '-';
    char* o = out + number.negative;
    std::memcpy(o, number.words, sizeof number.words);
    const size_t point = number.point;
    size_t end = number.size;
    if (point < end) {
        const size_t last = highestByte(number.nonZero); // the point, or a digit after it
        end = last == point ? point : last + 1;
    }
    // The first significant digit; "0.00012" is the last that is written without an exponent.
    size_t first = 0;
    if (o[0] == '0') {
        first = point + 1;
        while (o[first] == '0') ++first;
        if (first - point - 1 > 3) return nullptr;
    }
    if (point > kDoubleDigits) return nullptr; // 10^15 and more: an exponent
    const bool pointInside = first < point && point < end;
    if (end - first - pointInside <= kDoubleDigits) return o + end;

    // Cut after the fifteenth significant digit, and rounded as the value rounds.
    const size_t cut = first + kDoubleDigits + (first < point && point < first + kDoubleDigits);
    const size_t restDigits = end - cut - (cut <= point && point < end);
    uint64_t rest = static_cast<uint64_t>(o[cut + (cut == point)] - '0');
    if (restDigits > 1) {
        rest = 0;
        for (size_t c = cut; c < end; ++c)
            if (o[c] != '.') rest = rest * 10 + static_cast<uint64_t>(o[c] - '0');
    }
    const size_t stripped = number.size - end; // the zeros that the fraction ended in
    const uint64_t digits = stripped ? number.mantissa / kIntegerPowers[stripped] : number.mantissa;
    bool settled;
    const bool up = roundsUp(value, digits, rest, restDigits, end - point - 1, settled);
    if (!settled) return nullptr;
    end = cut;
    const size_t kept = cut - 1 - (cut - 1 == point); // the last digit kept
    if (up && o[kept] == '9') {
        size_t c = cut;
        while (c > 0 && (o[c - 1] == '9' || o[c - 1] == '.')) {
            if (o[c - 1] == '9') o[c - 1] = '0';
            --c;
        }
        if (c == 0) { // all nines, from the first digit: a power of ten, "1" and the zeros before the point
            if (point == kDoubleDigits) return nullptr; // 10^15: an exponent
            o[0] = '1';
            std::memset(o + 1, '0', point);
            return o + point + 1;
        }
        ++o[c - 1];
    } else {
        o[kept] = static_cast<char>(o[kept] + up);
    }
    if (point < end) {
        while (o[end - 1] == '0') --end;
        if (end == point + 1) --end;
    }
    return o + end;
}

} // namespace

char* putPlainDouble(char* out, std::string_view text, double& value) {
    CadDecimal number;
    if (readCadDecimal(text, number)) {
        bool served;
        char* end = putCadDouble(out, number, value, served);
        if (served) return end;
    }
    return putOtherPlainDouble(out, text, value);
}

namespace {

constexpr int kSingleDigits = 7;

// The nearest single to a double, unless the double lies within four of its units of a point
// halfway between two singles, where the decimal it came from (within two units of it) may round
// to the other one.
bool singleOf(double value, float& single) {
    constexpr uint64_t kBelowSingle = (uint64_t{1} << 29) - 1; // the bits a single does not keep
    constexpr uint64_t kHalfway = uint64_t{1} << 28;
    const uint64_t low = std::bit_cast<uint64_t>(value) & kBelowSingle;
    if ((low > kHalfway ? low - kHalfway : kHalfway - low) <= 4) return false;
    single = static_cast<float>(value);
    return true;
}

// The seven digits of a number below 10^7 into text, the first at `at[0]`.
void putSevenDigits(char* at, uint32_t number) {
    for (int i = kSingleDigits - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
}

} // namespace

// The single formatting writes the shortest text that reads back as the single, when that has at
// most seven digits, and else the single rounded to seven. Both are the single's exact value
// rounded to seven digits, without the zeros they end in, whenever half the single's spacing is
// less than half a unit of the seventh digit: then no other decimal of seven digits reads back
// as the single, and none shorter but the rounding itself.
namespace {

// putLongSingle for a decimal read as `mantissa` x 10^-fractionDigits, whose first digit stands
// for 10^decade when that is known (-99 when not).
char* putSingleOfDigits(char* out, uint64_t mantissa, size_t fractionDigits, bool negative, int decade, float& value) {
    if (mantissa == 0) return nullptr;
    // Within two units of the decimal's value (exact when the mantissa is a double).
    const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
    float single;
    if (!singleOf(magnitude, single)) return nullptr;
    // The single as M x 2^-shift, M of 24 bits: for the magnitudes written without an exponent,
    // 10^-4 to 10^7, the shift is 1 to 37.
    const uint32_t bits = std::bit_cast<uint32_t>(single);
    const int shift = 150 - static_cast<int>(bits >> 23);
    if (shift < 1 || shift > 37) return nullptr;
    const uint64_t significand = (bits & 0x7fffff) | 0x800000;
    // The decade of its first digit, from 10^-4 to 10^6: seven digits are it scaled by 10^scale.
    if (decade == -99) {
        decade = 6;
        while (decade >= -4 && single < kPowersOfTen[decade + 4] / 1e4) --decade;
        if (decade < -4) return nullptr;
    }
    const int scale = kSingleDigits - 1 - decade;
    if (kIntegerPowers[scale] >= uint64_t{1} << shift) return nullptr; // a spacing of half a unit or more
    const uint64_t scaled = significand * kIntegerPowers[scale]; // the single x 10^scale x 2^shift
    const uint64_t below = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t halfUnit = uint64_t{1} << (shift - 1);
    if (below == halfUnit) return nullptr; // at a half: rounded to even, or not
    const uint64_t rounded = (scaled >> shift) + (below > halfUnit ? 1 : 0);
    if (rounded < 1000000 || rounded >= 10000000) return nullptr; // the decade misjudged, or carried
    value = negative ? -single : single;

    char digits[kSingleDigits];
    putSevenDigits(digits, static_cast<uint32_t>(rounded));
    int count = kSingleDigits;
    while (digits[count - 1] == '0') --count;
    char* o = out;
    if (negative) *o++ = '-';
    if (decade >= 0) {
        const int whole = decade + 1;
        std::memcpy(o, digits, static_cast<size_t>(whole));
        o += whole;
        if (count > whole) {
            *o++ = '.';
            std::memcpy(o, digits + whole, static_cast<size_t>(count - whole));
            o += count - whole;
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int i = -1; i > decade; --i) *o++ = '0';
        std::memcpy(o, digits, static_cast<size_t>(count));
        o += count;
    }
    return o;
}

} // namespace

char* putLongSingle(char* out, std::string_view text, float& value) {
    CadDecimal cad;
    if (readCadDecimal(text, cad))
        return putSingleOfDigits(out, cad.mantissa, cad.fractionDigits(), cad.negative, static_cast<int>(cad.point) - 1,
                                 value);
    Plain number;
    if (!readPlain(text, number)) return nullptr;
    return putSingleOfDigits(out, number.mantissa, number.fractionDigits(), number.negative, -99, value);
}

} // namespace vellomar::decimal
