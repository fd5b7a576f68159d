/*
 * Converts between text and numbers with one grammar for all readers. numberPrefixLength decides
 * what counts as a number: the strict readers want the whole text to match, the lenient one takes
 * whatever prefix does, and parseNumber then computes the value. For writing, appendFloating takes
 * the shortest digits that read back as the same value, cuts them to the type's precision and lays
 * them out in plain or exponent form.
 */
#include "shell/numbers.h"

#include "shell/errors.h"

#include <charconv>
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
    // Digits on either side of the point are enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    if (digits == 0) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // An exponent counts only with a digit in it: "1e+5" has length 4, but "1e+" has length 1
        // and ends before the "e".
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// Expects text that numberPrefixLength has accepted; whole serves only the error messages. The
// sign is taken off by hand because from_chars refuses a leading plus.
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
        // For a float, 1e39 lies above the maximum of about 3.4e38 and throws, while 1e-50 passes
        // and becomes 0.
        if (std::isinf(probe) || std::fabs(probe) > static_cast<double>(std::numeric_limits<T>::max()))
            throw ConversionError(ErrorKind::Overflow, "\"" + std::string(whole) + "\" is out of range");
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

// Blanks around the number are allowed, anything else is not: " 12 " reads as 12, while "12mm", "1
// 2" and empty text are type mismatches.
template <typename T>
T parseStrict(std::string_view text) {
    std::string_view number = trimBlanks(text);
    if (number.empty() || numberPrefixLength(number) != number.size()) throwTypeMismatch(text);
    return parseNumber<T>(number, text);
}

// Writes value with at most `precision` significant digits in the layout described in the header.
template <typename T>
void appendFloating(std::string& out, T value, int precision) {
    // Negative zero compares equal too, so it is written without a sign.
    if (value == 0) {
        out += '0';
        return;
    }
    if (!std::isfinite(value)) throw ConversionError(ErrorKind::Overflow, "a computed number is out of range");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    size_t ePos = sci.find('e');
    // The mantissa's length less its sign and point: "-1.25e+02" has the "e" at index 5, which
    // gives 3 digits.
    size_t mantissaDigits = ePos - (sci.front() == '-' ? 1 : 0) - (sci.substr(0, ePos).find('.') != sci.npos ? 1 : 0);
    // Only longer numbers are rounded. 0.1 + 0.2 needs 17 digits, is rounded to 15, and loses its
    // trailing zeros below, so it comes out as 0.3.
    if (static_cast<int>(mantissaDigits) > precision) {
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
        sci = std::string_view(buf, static_cast<size_t>(res.ptr - buf));
        ePos = sci.find('e');
    }
    bool negative = sci.front() == '-';
    char digits[32];
    int count = 0;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.') digits[count++] = sci[i];
    while (count > 1 && digits[count - 1] == '0') --count;
    int exponent = 0;
    // from_chars does not take a plus sign, so the one in "e+02" is stepped over.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    if (negative) out += '-';
    // At precision 15, 1e14 is still written out in full and 1e15 becomes "1e+15"; 0.0001 stays
    // plain and 0.00001 becomes "1e-05".
    if (exponent < -4 || exponent >= precision) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<size_t>(count - 1));
        }
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        appendInteger(out, magnitude);
    } else if (exponent < 0) {
        out += "0.";
        // For 0.00125 the digits are 125 and the exponent is -3, so two zeros follow the point.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<size_t>(count));
    } else if (count <= exponent + 1) {
        out.append(digits, static_cast<size_t>(count));
        // For 1200 the digits are 12 and the exponent is 3, so two zeros fill up the whole part.
        out.append(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
        // For 12.5 the digits are 125 and the exponent is 1, so two digits go before the point and
        // one after.
        out.append(digits, static_cast<size_t>(exponent + 1));
        out += '.';
        out.append(digits + exponent + 1, static_cast<size_t>(count - exponent - 1));
    }
}

} // namespace

// Text that does not start with a number reads as 0 and trailing text is ignored: "12mm" gives 12.
// A number too large for a double still throws.
double readLenient(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    size_t length = numberPrefixLength(text);
    if (length == 0) return 0.0;
    return parseNumber<double>(text.substr(0, length), text);
}

double toDouble(std::string_view text) { return parseStrict<double>(text); }

// Parsed straight to float; going through double could round twice.
float toSingle(std::string_view text) { return parseStrict<float>(text); }

bool isNumeric(std::string_view text) {
    std::string_view number = trimBlanks(text);
    return !number.empty() && numberPrefixLength(number) == number.size();
}

int16_t toInt16(std::string_view text) {
    double rounded = std::nearbyint(toDouble(text)); // the default rounding mode sends halves to even
    // Checked after rounding and before the cast, which is undefined outside the range: 32767.4
    // gives 32767, 32767.5 rounds to 32768 and throws.
    if (rounded < -32768.0 || rounded > 32767.0)
        throw ConversionError(ErrorKind::Overflow, "\"" + std::string(text) + "\" is outside -32768..32767");
    return static_cast<int16_t>(rounded);
}

void appendDouble(std::string& out, double value) { appendFloating(out, value, 15); }

void appendSingle(std::string& out, float value) { appendFloating(out, value, 7); }

void appendInteger(std::string& out, long long value) {
    // The longest value, the smallest long long, takes 20 characters with its sign.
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
