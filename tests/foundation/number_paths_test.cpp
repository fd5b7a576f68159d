// The quick ways of reading and writing numbers against the C library, on many numbers: any
// difference in a value or in a character is a fault.
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vellomar {
namespace {

// At most 15 significant digits, %g's layout: the form the formatting promises. (For subnormal
// numbers, which hold fewer digits, the shortest text that reads back is shorter than this.)
std::string reference(double value) {
    if (value == 0) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// A text in a heap block of its own size, so that the sanitizer sees any read outside it (a short
// std::string lies inside the string object, among other bytes).
class ExactText {
public:
    explicit ExactText(const std::string& text) : bytes_(text.begin(), text.end()) {}
    operator std::string_view() const { return {bytes_.data(), bytes_.size()}; }

private:
    std::vector<char> bytes_;
};

std::string randomDigits(std::mt19937_64& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
    return digits;
}

// Decimals as drawings write them, and the odd ones: signs, leading and trailing zeros, long
// fractions, blanks, exponents.
std::string randomDecimal(std::mt19937_64& random) {
    std::string text;
    if (random() % 8 == 0) text += random() % 2 ? " " : "\t";
    switch (random() % 4) {
    case 0: text += '-'; break;
    case 1:
        if (random() % 4 == 0) text += '+';
        break;
    default: break;
    }
    if (random() % 6 == 0) text += "00";
    int integerDigits = static_cast<int>(random() % 8 == 0 ? random() % 20 : random() % 5);
    text += randomDigits(random, integerDigits);
    bool point = random() % 5 != 0;
    if (point) text += '.';
    int fractionDigits = static_cast<int>(random() % 6 == 0 ? random() % 20 : random() % 7);
    if (point) {
        if (random() % 5 == 0) text += std::string(random() % 6, '0');
        text += randomDigits(random, fractionDigits);
        if (random() % 5 == 0) text += std::string(random() % 4, '0');
    }
    if (integerDigits + (point ? fractionDigits : 0) == 0) text += '7';
    if (random() % 10 == 0) {
        const int exponent = static_cast<int>(random() % 40) - 20;
        text += random() % 2 ? 'e' : 'E';
        text += std::to_string(exponent);
    }
    if (random() % 8 == 0) text += " ";
    return text;
}

TEST(NumberPaths, FormattingKeepsToFifteenDigitsForEveryKindOfDouble) {
    std::mt19937_64 random(7);
    auto check = [](double value) {
        ASSERT_EQ(formatDouble(value), reference(value)) << std::hexfloat << value;
        char text[kMaxNumberText];
        ASSERT_EQ(std::string(text, writeDouble(text, value)), reference(value));
    };
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern of a finite double, and ones of drawing-like magnitudes.
        double any = std::bit_cast<double>(static_cast<uint64_t>(random()));
        if (std::isnormal(any)) check(any);
        double scale = std::pow(10.0, static_cast<int>(random() % 24) - 6);
        check(static_cast<double>(random() % 100000000) / 10000.0 * scale);
        check(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)));
    }
    for (int power = -8; power <= 17; ++power) {
        double exact = std::pow(10.0, power);
        for (double value : {exact, std::nextafter(exact, 0.0), std::nextafter(exact, 1e300), -exact})
            check(value);
    }
    for (double value : {0.1 + 0.2, 1.0 / 3.0, 999999999999999.9, 99999999999999.99, 0.00009999999999999999,
                         9.9999999999999999e14, 1e15 - 1, 123456789012345.6, 4503599627370495.5})
        check(value);
}

// Values that no decimal of 15 digits gives, so that they are rounded: the differences of two
// drawing numbers (a move's length), and values whose digits after the fifteenth lie just
// below, at and just above a half, where a rounding of the scaled value instead of the exact one
// would go the wrong way.
TEST(NumberPaths, RoundedValuesKeepTheirFifteenDigits) {
    std::mt19937_64 random(17);
    auto check = [](double value) {
        char text[kMaxNumberText];
        ASSERT_EQ(std::string(text, writeDouble(text, value)), reference(value)) << std::hexfloat << value;
    };
    for (int i = 0; i < 200000; ++i) {
        const double a = static_cast<double>(static_cast<int64_t>(random() % 20000000) - 10000000) / 10000.0;
        const double b = static_cast<double>(static_cast<int64_t>(random() % 20000000) - 10000000) / 10000.0;
        check(a - b);
        check((a - b) * 1e-3);
    }
    const double offsets[] = {-0.2, -0.126, -0.124, -0.07, -0.01, 0, 0.01, 0.07, 0.124, 0.126, 0.2};
    for (int i = 0; i < 20000; ++i) {
        const double digits = static_cast<double>(100000000000000 + random() % 900000000000000);
        const int power = static_cast<int>(random() % 20);
        for (double offset : offsets) {
            check((digits + 0.5 + offset) / std::pow(10.0, power));
            check(-(digits + 0.5 + offset) * std::pow(10.0, power % 5));
        }
    }
}

TEST(NumberPaths, ReadingAndWritingADecimalAgreeWithTheCLibrary) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 300000; ++i) {
        std::string text = randomDecimal(random);
        double expected = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(std::bit_cast<uint64_t>(toDouble(text)), std::bit_cast<uint64_t>(expected)) << text;
        std::string written;
        double value = appendDoubleOf(written, ExactText(text));
        ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected)) << text;
        ASSERT_EQ(written, reference(expected)) << text;
    }
}

TEST(NumberPaths, LongDecimalsRoundToFifteenDigitsAsTheirValueDoes) {
    // 16 to 19 significant digits, as CAD programs write them, many of them close to a half.
    std::mt19937_64 random(13);
    const char* tails[] = {"", "5", "49", "50", "51", "4999", "5000", "5001", "9999", "0001"};
    for (int i = 0; i < 300000; ++i) {
        const std::string rest = randomDigits(random, 14);
        std::string digits = std::to_string(1 + random() % 9);
        digits += rest;
        std::string tail = tails[random() % std::size(tails)];
        digits += tail.empty() ? randomDigits(random, 1 + static_cast<int>(random() % 4)) : tail;
        size_t point = random() % (digits.size() + 6);
        std::string text = point < digits.size() ? digits.substr(0, point) + "." + digits.substr(point)
                                                 : "0." + std::string(point - digits.size(), '0') + digits;
        if (random() % 2) text = "-" + text;
        double expected = std::strtod(text.c_str(), nullptr);
        std::string written;
        ASSERT_EQ(std::bit_cast<uint64_t>(appendDoubleOf(written, text)), std::bit_cast<uint64_t>(expected)) << text;
        ASSERT_EQ(written, reference(expected)) << text;
    }
}

// Coordinates as CAD programs save them: any double written with 16 significant digits (its
// sixteenth at a half for one in ten), and the texts whose rounding carries through every digit
// or reaches the edges of the plain form.
TEST(NumberPaths, CadDecimalsRoundToFifteenDigitsAsTheirValueDoes) {
    auto check = [](const std::string& text) {
        double expected = std::strtod(text.c_str(), nullptr);
        std::string written;
        ASSERT_EQ(std::bit_cast<uint64_t>(appendDoubleOf(written, ExactText(text))), std::bit_cast<uint64_t>(expected))
            << text;
        ASSERT_EQ(written, reference(expected)) << text;
    };
    std::mt19937_64 random(19);
    for (int i = 0; i < 300000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<int>(random() % 20) - 5);
        const double value = static_cast<double>(random() >> 11) * 0x1p-53 * magnitude * (random() % 2 ? 1 : -1);
        char text[40];
        std::snprintf(text, sizeof text, random() % 4 ? "%.16g" : "%.17g", value);
        if (std::strchr(text, 'e') == nullptr) check(text);
        std::snprintf(text, sizeof text, "%.15f", value);
        std::string half = text;
        if (half.find('.') != std::string::npos && half.size() <= 19) check(half + "5");
    }
    for (const char* text : {"9999.999999999999", "-0.9999999999999999", "0.0009999999999999999", "99999999999999.99",
                             "999999999999999.9", "999999999999999.4", "-99999999999999.995", "0.0001000000000000001",
                             "0.00009999999999999999", "1000000000000000.5", "+1230.691451061304", "1230.6914510613045",
                             "1230.69145106130450", "9007199254740993.5", "0.1000000000000000555", "123456789012345.5",
                             "8.000000000000000444", "1.0000000000000005", "4503599627370496.5", "0.5000000000000001"})
        check(text);
}

// Decimals of eight to nineteen significant digits read as singles: CAD's sixteen digits, the
// decimals nearest to a half between two singles, and the decades where a single's spacing comes
// near half a unit of the seventh digit.
TEST(NumberPaths, LongDecimalsReadAsTheNearestSingle) {
    auto check = [](const std::string& text) {
        const float expected = std::strtof(text.c_str(), nullptr);
        std::string written;
        appendSingle(written, expected);
        char buf[kMaxNumberText];
        const SingleText fast = writeSingleOf(buf, ExactText(text));
        ASSERT_EQ(std::string(buf, fast.end), written) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(fast.value), std::bit_cast<uint32_t>(expected)) << text;
    };
    std::mt19937_64 random(23);
    char text[48];
    for (int i = 0; i < 300000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<int>(random() % 14) - 6);
        const double value = static_cast<double>(random() >> 11) * 0x1p-53 * magnitude * (random() % 2 ? 1 : -1);
        std::snprintf(text, sizeof text, "%.*g", 8 + static_cast<int>(random() % 12), value);
        if (std::strchr(text, 'e') == nullptr) check(text);
        // Halfway between a single and the next, and a little to either side.
        const float single = static_cast<float>(value);
        const double next = std::nextafter(single, 2 * single);
        const double middle = (static_cast<double>(single) + next) / 2;
        for (double near : {middle, std::nextafter(middle, 0.0), std::nextafter(middle, 2 * middle)}) {
            std::snprintf(text, sizeof text, "%.*g", 17 + static_cast<int>(random() % 3), near);
            if (std::strchr(text, 'e') == nullptr) check(text);
        }
    }
    // Singles that are the edges of the decades and of their binary exponents, with a few digits
    // added that do not move them.
    for (int power = -5; power <= 8; ++power) {
        for (float single : {static_cast<float>(std::pow(10.0, power)), std::ldexp(1.0f, power * 3), 8388608.0f,
                             9999999.0f, 0.0009765625f, 1048576.5f, 16777215.0f}) {
            for (float near : {std::nextafter(single, 0.0f), single, std::nextafter(single, 1e30f)}) {
                std::snprintf(text, sizeof text, "%.12f", static_cast<double>(near));
                std::string plain = text;
                if (plain.find('.') <= 10) check(plain.substr(0, 20));
            }
        }
    }
}

TEST(NumberPaths, WritingADecimalRefusesWhatIsNoNumber) {
    for (const char* bad : {"", " ", "-", "+", ".", "1.2.3", "1,5", "12a", "--1", "1e", "0x1", "1 2", "- 1"}) {
        std::string written;
        EXPECT_THROW(appendDoubleOf(written, bad), ConversionError) << bad;
    }
}

} // namespace
} // namespace vellomar
