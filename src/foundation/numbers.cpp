#include "foundation/numbers.h"

#include "foundation/errors.h"
#include "foundation/plain_decimal.h"
#include "foundation/quoted_text.h"
#include "foundation/short_decimal.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <cmath>
#include <system_error>

namespace vellomar {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the longest prefix of text that is a decimal number: sign, digits with an optional
// point, an optional exponent. 0 when the text does not start with a number.
size_t numberPrefixLength(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

template <typename T>
T parseNumber(std::string_view number, std::string_view whole) {
    bool negative = false;
    if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
        negative = number[0] == '-';
        number.remove_prefix(1);
    }
    T value{};
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars also reports underflow this way; a tiny magnitude reads as zero.
        double probe = std::strtod(std::string(number).c_str(), nullptr);
        if (std::isinf(probe) || std::fabs(probe) > static_cast<double>(std::numeric_limits<T>::max()))
            throw ConversionError(ErrorKind::Overflow, quotedText(whole) + " is out of range");
        value = static_cast<T>(probe);
    } else if (ec != std::errc() || end != number.data() + number.size()) {
        throwTypeMismatch(whole);
    }
    return negative ? -value : value;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

template <typename T>
T parseStrict(std::string_view text) {
    std::string_view number = trimBlanks(text);
    if (number.empty() || numberPrefixLength(number) != number.size()) throwTypeMismatch(text);
    return parseNumber<T>(number, text);
}

using decimal::kPowersOfTen;
using decimal::putShortDecimal;
using decimal::putShortForm;
using decimal::ShortDecimal;
using decimal::withSign;
constexpr int kMaxExactPower = 22;
constexpr int kDoubleDigits = 15;

char* put(char* at, char c) {
    *at = c;
    return at + 1;
}

char* put(char* at, const char* text, int length) {
    std::memcpy(at, text, static_cast<size_t>(length));
    return at + length;
}

char* putZeros(char* at, int count) {
    std::memset(at, '0', static_cast<size_t>(count));
    return at + count;
}

// Lays out significant digits (no leading or trailing zeros) whose first stands for 10^exponent.
char* putDigits(char* at, bool negative, const char* digits, int count, int exponent, int precision) {
    if (negative) at = put(at, '-');
    if (exponent < -4 || exponent >= precision) {
        at = put(at, digits[0]);
        if (count > 1) {
            at = put(at, '.');
            at = put(at, digits + 1, count - 1);
        }
        at = put(at, 'e');
        at = put(at, exponent < 0 ? '-' : '+');
        int magnitude = std::abs(exponent);
        if (magnitude < 10) at = put(at, '0');
        return std::to_chars(at, at + 8, magnitude).ptr;
    }
    if (exponent < 0) {
        at = put(at, "0.", 2);
        at = putZeros(at, -exponent - 1);
        return put(at, digits, count);
    }
    if (count <= exponent + 1) {
        at = put(at, digits, count);
        return putZeros(at, exponent + 1 - count);
    }
    at = put(at, digits, exponent + 1);
    at = put(at, '.');
    return put(at, digits + exponent + 1, count - exponent - 1);
}

// Writes a number given in C's scientific form ("-1.25e+02") in the layout described in the header.
char* putScientific(char* at, std::string_view sci, int precision) {
    const size_t ePos = sci.find('e');
    bool negative = sci.front() == '-';
    char digits[32];
    int count = 0;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.') digits[count++] = sci[i];
    while (count > 1 && digits[count - 1] == '0') --count;
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    return putDigits(at, negative, digits, count, exponent, precision);
}

// A value known to need more than `precision` significant digits, rounded to that many.
template <typename T>
char* putRounded(char* at, T value, int precision) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    return putScientific(at, std::string_view(buf, static_cast<size_t>(res.ptr - buf)), precision);
}

// Writes value with at most `precision` significant digits in the layout described in the header.
template <typename T>
char* putFloating(char* at, T value, int precision) {
    if (value == 0) return put(at, '0');
    if (!std::isfinite(value)) throw ConversionError(ErrorKind::Overflow, "a computed number is out of range");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    size_t ePos = sci.find('e');
    size_t mantissaDigits = ePos - (sci.front() == '-' ? 1 : 0) - (sci.substr(0, ePos).find('.') != sci.npos ? 1 : 0);
    if (static_cast<int>(mantissaDigits) > precision) return putRounded(at, value, precision);
    return putScientific(at, sci, precision);
}

// The fast way for a double that some decimal of at most 15 significant digits reads back as
// (most numbers of a drawing): that decimal is then the only one of so few digits, so it is the
// text wanted. It is the integer nearest to the value scaled to 15 digits, checked by one
// division, which IEEE rounds correctly since both operands are exact. When the check fails, no
// decimal of 15 digits gives the value and it is rounded to 15 (a difference of two drawing
// numbers mostly is): the scaled value, below 2^50, is within 1/16 of the exact product, so its
// nearest integer is the exact product's rounding unless that lies near a half. Null: take the
// long way; `rounded` then says whether the value is to be rounded.
char* putShortDouble(char* at, double value, bool& rounded) {
    rounded = false;
    constexpr double kNegativePowers[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5};
    double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) return nullptr;
    // The power of ten of the first digit, from the binary exponent; off by one only at the
    // inexact negative powers, which the check below catches.
    int binaryExponent = static_cast<int>(std::bit_cast<uint64_t>(magnitude) >> 52) - 1023;
    int first = (binaryExponent * 78913) >> 18; // floor(binaryExponent * log10(2))
    double next = first + 1 >= 0 ? kPowersOfTen[first + 1] : kNegativePowers[-(first + 1)];
    if (magnitude >= next) ++first;
    int scale = kDoubleDigits - 1 - first;
    if (scale < 0 || scale > kMaxExactPower) return nullptr;
    // Rounds to an integer: below 2^52, adding and taking away 2^52 leaves no fraction bits.
    constexpr double kTwoToThe52 = 4503599627370496.0;
    const double product = magnitude * kPowersOfTen[scale];
    const double scaled = (product + kTwoToThe52) - kTwoToThe52;
    if (scaled >= 1e15) return nullptr;
    if (scaled / kPowersOfTen[scale] != magnitude) {
        // Near a half, or a first digit misjudged (fewer than 15 digits): the long way.
        const double fraction = product - std::floor(product);
        if (scaled <= 1e14 || std::fabs(fraction - 0.5) < 0.125) {
            rounded = true;
            return nullptr;
        }
    }
    char digits[24];
    auto res = std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(scaled));
    int count = static_cast<int>(res.ptr - digits);
    int exponent = count - 1 - scale;
    while (count > 1 && digits[count - 1] == '0') --count;
    return putDigits(at, value < 0, digits, count, exponent, kDoubleDigits);
}

char* putDouble(char* at, double value) {
    bool rounded;
    if (char* end = putShortDouble(at, value, rounded)) return end;
    return rounded ? putRounded(at, value, kDoubleDigits) : putFloating(at, value, kDoubleDigits);
}

// A plain decimal: blanks, a sign, digits with an optional point, blanks; no exponent. Read in
// one pass when its value is exact to compute, a mantissa of at most 2^53: value = mantissa /
// 10^(fraction digits) then rounds correctly in one operation.
struct PlainDecimal {
    bool negative = false;
    const char* integer = nullptr; // the digits before the point, leading zeros left out
    int integerDigits = 0;
    const char* fraction = nullptr; // the digits after the point, trailing zeros left out
    int fractionDigits = 0;
    double value = 0;
};

bool readPlainDecimal(std::string_view text, PlainDecimal& number) {
    constexpr int kMaxDigits = 19; // a uint64_t holds every number of 19 digits
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && isBlank(*p)) ++p;
    if (p < end && (*p == '+' || *p == '-')) number.negative = *p++ == '-';
    uint64_t mantissa = 0;
    const char* integer = p;
    while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    const char* integerEnd = p;
    const char* fraction = p;
    if (p < end && *p == '.') {
        fraction = ++p;
        while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    }
    const char* fractionEnd = p;
    long digits = (integerEnd - integer) + (fractionEnd - fraction);
    if (digits == 0 || digits > kMaxDigits) return false;
    while (p < end && isBlank(*p)) ++p;
    if (p != end || mantissa > (uint64_t{1} << 53)) return false; // an exponent, a stray character
    double magnitude = static_cast<double>(mantissa) / kPowersOfTen[fractionEnd - fraction];
    number.value = number.negative ? -magnitude : magnitude;
    while (integer < integerEnd && *integer == '0') ++integer;
    while (fractionEnd > fraction && fractionEnd[-1] == '0') --fractionEnd;
    number.integer = integer;
    number.integerDigits = static_cast<int>(integerEnd - integer);
    number.fraction = fraction;
    number.fractionDigits = static_cast<int>(fractionEnd - fraction);
    return true;
}

// Writes the decimal read as appendDouble writes its value, when that is the decimal itself with
// its zeros at either end left out: for at most 15 significant digits it is the only decimal that
// short to give this value, and for a first digit between 10^-4 and 10^14 no exponent is written.
// Null otherwise.
char* putPlainDecimal(char* at, const PlainDecimal& number) {
    if (number.integerDigits > 0) {
        if (number.integerDigits + number.fractionDigits > kDoubleDigits) return nullptr;
    } else {
        int zeros = 0;
        while (zeros < number.fractionDigits && number.fraction[zeros] == '0') ++zeros;
        if (zeros == number.fractionDigits) return put(at, '0'); // the value 0
        if (zeros > 3 || number.fractionDigits - zeros > kDoubleDigits) return nullptr;
    }
    if (number.negative) at = put(at, '-');
    if (number.integerDigits > 0) at = put(at, number.integer, number.integerDigits);
    else at = put(at, '0');
    if (number.fractionDigits > 0) {
        at = put(at, '.');
        at = put(at, number.fraction, number.fractionDigits);
    }
    return at;
}

// A decimal of at most eight characters after its sign, read the fast way.
bool readShortDecimal(std::string_view text, double& value) {
    char written[kMaxNumberText];
    return putShortDecimal(written, text, value) != nullptr;
}

} // namespace

double readLenient(std::string_view text) {
    double value;
    if (readShortDecimal(text, value)) return value; // the whole text is the number
    PlainDecimal number;
    if (readPlainDecimal(text, number)) return number.value;
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    size_t length = numberPrefixLength(text);
    if (length == 0) return 0.0;
    return parseNumber<double>(text.substr(0, length), text);
}

double toDouble(std::string_view text) {
    double value;
    if (readShortDecimal(text, value)) return value;
    PlainDecimal number;
    if (readPlainDecimal(text, number)) return number.value;
    return parseStrict<double>(text);
}

namespace {

// A plain decimal of 16 to 19 significant digits, as CAD programs write coordinates
// ("201.8059202586264"), rounded to 15 digits from its text. Its value lies within 2^-53 of the
// text relatively, which is at most 0.12 of a unit in the 15th digit: unless the digits cut off
// come that close to a half, the value rounds as the text does. Null otherwise, and for any
// other text (which is known to be a number).
char* putRoundedDecimal(char* out, std::string_view text) {
    constexpr int kMaxDigits = 19;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && isBlank(*p)) ++p;
    while (end > p && isBlank(end[-1])) --end;
    bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    char digits[kMaxDigits];
    int count = 0;
    int exponent = -1; // of the first significant digit
    bool point = false;
    for (; p < end; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        if (!isDigit(*p)) return nullptr; // an exponent
        if (count == 0 && *p == '0') {
            if (point) --exponent;
            continue;
        }
        if (count == kMaxDigits) return nullptr;
        digits[count++] = *p;
        if (!point) ++exponent;
    }
    if (count <= kDoubleDigits || exponent < -300) return nullptr;
    uint64_t kept = 0;
    for (int i = 0; i < kDoubleDigits; ++i) kept = kept * 10 + static_cast<uint64_t>(digits[i] - '0');
    uint64_t rest = 0;
    for (int i = kDoubleDigits; i < count; ++i) rest = rest * 10 + static_cast<uint64_t>(digits[i] - '0');
    const int restDigits = count - kDoubleDigits;
    const double half = 5 * kPowersOfTen[restDigits - 1];
    const double margin = static_cast<double>(kept + 1) * 0x1p-53 * kPowersOfTen[restDigits] + 1;
    if (std::fabs(static_cast<double>(rest) - half) <= margin) return nullptr;
    if (static_cast<double>(rest) > half && ++kept == 1000000000000000) {
        kept /= 10;
        ++exponent;
    }
    char text15[kDoubleDigits + 1];
    std::to_chars(text15, text15 + sizeof text15, kept);
    int significant = kDoubleDigits;
    while (significant > 1 && text15[significant - 1] == '0') --significant;
    return putDigits(out, negative, text15, significant, exponent, kDoubleDigits);
}

// The single nearest to digits x 10^last (digits not 0, last at least -10), when appendSingle
// writes it with those digits less the zeros they end in, at most seven; false otherwise. The
// value: digits and the power of ten, both exact singles, divided in double precision and then
// rounded to single, which rounds correctly.
bool singleOfDigits(uint32_t digits, int last, float& value) {
    constexpr uint32_t kSevenDigits = 1000000;
    while (digits % 10 == 0) { // "1200", "10.0": the zeros stand for a power of ten
        digits /= 10;
        ++last;
    }
    if (digits >= 10000000) return false; // eight digits
    if (last >= 0) {
        value = static_cast<float>(digits * static_cast<uint32_t>(kPowersOfTen[last])); // below 10^7: exact
        return true;
    }
    const double scale = kPowersOfTen[-last];
    const float single = static_cast<float>(static_cast<double>(digits) / scale);
    if (digits >= kSevenDigits) {
        // Seven digits need not be what the single is written as: a shorter decimal, or a
        // neighbour of seven digits, may lie as near. In units of the last digit (exact, both
        // factors having few bits), the single and half its spacing:
        int binaryExponent;
        std::frexp(single, &binaryExponent);
        const double at = static_cast<double>(single) * scale;
        const double half = std::ldexp(1.0, binaryExponent - 25) * scale;
        const double d = static_cast<double>(digits);
        const double tens = d - static_cast<double>(digits % 10); // the multiples of 10 around it
        if (std::fabs(at - (d - 1)) <= half || std::fabs(at - (d + 1)) <= half || at - tens <= half ||
            tens + 10 - at <= half)
            return false;
    }
    value = single;
    return true;
}

// Decimals of at most eight characters after the sign, read as putShortForm reads them, for a
// single: at most 7 significant digits, the first between 10^-4 and 10^6 (so no exponent).
[[gnu::always_inline]] inline char* putShortSingle(char* out, std::string_view text, float& value) {
    ShortDecimal number;
    char* end = putShortForm(out, text, number);
    if (!end || number.integerDigits > 7) return nullptr;
    if (number.mantissa != 0) {
        // At most eight digits: a 32-bit number.
        const auto digits = static_cast<uint32_t>(number.mantissa);
        if (!singleOfDigits(digits, -static_cast<int>(number.fractionDigits), value)) return nullptr;
    } else {
        value = 0;
    }
    value = static_cast<float>(withSign(value, number.negative));
    return end;
}

// A plain decimal ("-363.4099", "10.0", "0.00125") of at most 7 significant digits whose first
// digit stands between 10^-4 and 10^6, copied without the zeros at either end, when that is what
// appendSingle writes for its value; null otherwise (any other form, or a decimal that the nearest
// single does not give back).
char* putPlainSingle(char* out, std::string_view text, float& value) {
    constexpr int kSingleDigits = 7;
    const char* p = text.data();
    const char* end = p + text.size();
    if (p == end) return nullptr;
    const bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    const char* integer = p;
    while (p < end && isDigit(*p)) ++p;
    const char* integerEnd = p;
    const char* fraction = p;
    const char* fractionEnd = p;
    if (p < end && *p == '.') {
        fraction = ++p;
        while (p < end && isDigit(*p)) ++p;
        fractionEnd = p;
    }
    if (p != end || integer == integerEnd) return nullptr; // blanks, an exponent, ".5"
    while (integerEnd - integer > 1 && *integer == '0') ++integer;
    while (fractionEnd > fraction && fractionEnd[-1] == '0') --fractionEnd;

    // The significant digits, from the first that is not zero, and the power of ten of that one.
    const bool whole = !(integerEnd - integer == 1 && *integer == '0');
    const char* first = integer;
    int exponent = static_cast<int>(integerEnd - integer) - 1;
    if (!whole) {
        first = fraction;
        while (first < fractionEnd && *first == '0') ++first;
        if (first == fractionEnd) {
            value = negative ? -0.0f : 0.0f;
            *out = '0';
            return out + 1;
        }
        exponent = -static_cast<int>(first - fraction) - 1;
    }
    if (exponent < -4 || exponent >= kSingleDigits) return nullptr;
    uint32_t digits = 0;
    int count = 0;
    for (const char* d = first; d < fractionEnd; ++d) {
        if (d == integerEnd) d = fraction; // past the point
        if (d == fractionEnd) break;
        if (++count > kSingleDigits) return nullptr;
        digits = digits * 10 + static_cast<uint32_t>(*d - '0');
    }
    const int last = exponent - count + 1; // the power of ten of the last digit
    if (!singleOfDigits(digits, last, value)) return nullptr;
    value = static_cast<float>(withSign(value, negative));

    char* o = out;
    if (negative) *o++ = '-';
    std::memcpy(o, integer, static_cast<size_t>(integerEnd - integer));
    o += integerEnd - integer;
    if (fractionEnd > fraction) {
        *o++ = '.';
        std::memcpy(o, fraction, static_cast<size_t>(fractionEnd - fraction));
        o += fractionEnd - fraction;
    }
    return o;
}

} // namespace

DoubleText writeLongerDoubleOf(char* out, std::string_view text) {
    double value = 0;
    if (char* end = decimal::putPlainDouble(out, text, value)) return {value, end};
    PlainDecimal number;
    bool plain = readPlainDecimal(text, number);
    value = plain ? number.value : parseStrict<double>(text);
    char* end = plain ? putPlainDecimal(out, number) : nullptr;
    if (!end) end = putRoundedDecimal(out, text);
    return {value, end ? end : putDouble(out, value)};
}

namespace {

[[gnu::noinline]] SingleText writeOtherSingleOf(char* out, std::string_view text) {
    float value = 0;
    if (char* end = putPlainSingle(out, text, value)) return {value, end};
    if (char* end = decimal::putLongSingle(out, text, value)) return {value, end};
    value = parseStrict<float>(text);
    return {value, putFloating(out, value, 7)};
}

} // namespace


double appendDoubleOf(std::string& out, std::string_view text) {
    char buf[kMaxNumberText];
    DoubleText written = writeDoubleOf(buf, text);
    out.append(buf, written.end);
    return written.value;
}

float toSingle(std::string_view text) {
    // A short decimal of fewer than 2^24 units reads exactly as putShortSingle says.
    char written[kMaxNumberText];
    ShortDecimal number;
    if (putShortForm(written, text, number) && number.mantissa < (uint64_t{1} << 24)) {
        const auto single = static_cast<float>(static_cast<double>(number.mantissa) / kPowersOfTen[number.fractionDigits]);
        return static_cast<float>(withSign(single, number.negative));
    }
    return parseStrict<float>(text);
}

SingleText writeSingleOf(char* out, std::string_view text) {
    float value = 0;
    if (char* end = putShortSingle(out, text, value)) return {value, end};
    return writeOtherSingleOf(out, text);
}

bool isNumeric(std::string_view text) {
    std::string_view number = trimBlanks(text);
    return !number.empty() && numberPrefixLength(number) == number.size();
}

int16_t toInt16(std::string_view text) {
    double rounded = std::nearbyint(toDouble(text)); // the default rounding mode sends halves to even
    if (rounded < -32768.0 || rounded > 32767.0)
        throw ConversionError(ErrorKind::Overflow, quotedText(text) + " is outside -32768..32767");
    return static_cast<int16_t>(rounded);
}

char* writeDouble(char* out, double value) { return putDouble(out, value); }

void appendDouble(std::string& out, double value) {
    char buf[kMaxNumberText];
    out.append(buf, putDouble(buf, value));
}

void appendSingle(std::string& out, float value) {
    char buf[kMaxNumberText];
    out.append(buf, putFloating(buf, value, 7));
}

void appendInteger(std::string& out, long long value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

std::string formatDouble(double value) {
    std::string out;
    appendDouble(out, value);
    return out;
}

std::string formatSingle(float value) {
    std::string out;
    appendSingle(out, value);
    return out;
}

} // namespace vellomar
