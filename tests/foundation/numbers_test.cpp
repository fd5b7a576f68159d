/*
 * Compares number texts and values in both directions: the formatting of doubles and singles, the
 * lenient reading that gives 0 where no number stands, and the strict readings that fail with
 * TypeMismatch or Overflow. The last tests run expectSingleOf over chosen, edge and random
 * decimals, where reading and writing a single in one step has to match the separate steps in
 * every bit and character.
 */
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace vellomar {
namespace {

using testing::expectFailure;

// Fifteen significant digits are the limit: 0.1 + 0.2 is 0.30000000000000004 and gives "0.3", and
// 1e15, which would need sixteen digits, takes an exponent. Negative zero loses its sign, and
// 9.9999999999999999 is already 10 once it is a double.
TEST(NumberFormatting, DoubleShortestUpToFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},     {2.0, "2"},         {-3.0, "-3"},        {-0.25, "-0.25"},
        {0.0, "0"},       {-0.0, "0"},        {0.1 + 0.2, "0.3"},  {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1e+15"},   {1.5e-5, "1.5e-05"},
        {0.0001, "0.0001"}, {100.0, "100"},   {-1234.5678, "-1234.5678"}, {9.9999999999999999, "10"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDouble(c.value), c.text) << c.value;
}

// 1234567 just fits into seven digits and stays plain; 12345678 is rounded to seven and takes an
// exponent.
TEST(NumberFormatting, SingleShortestUpToSevenDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"}, {2.0f, "2"}, {-3.0f, "-3"}, {1.1f, "1.1"}, {1.23456789f, "1.234568"},
        {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"}, {-0.0f, "0"}, {0.1f, "0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatSingle(c.value), c.text) << c.value;
}

// Whatever follows the number is ignored, and an exponent counts only with digits behind it:
// "1e3x" gives 1000, "1e" gives 1.
TEST(NumberReadings, LenientTakesTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12.5abc", 12.5}, {"  7", 7}, {"", 0}, {"{", 0}, {"  0", 0}, {"1040", 1040}, {"-.5", -0.5},
        {"1e3x", 1000}, {"1e", 1}, {"+4", 4}, {"abc", 0}, {"3.", 3}, {".", 0}, {"- 1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(readLenient(c.text), c.value) << c.text;
}

TEST(NumberReadings, StrictConversionsAllowBlanksAroundTheNumber) {
    EXPECT_EQ(toDouble(" 1.5 "), 1.5);
    EXPECT_EQ(toDouble("+2e2"), 200);
    EXPECT_EQ(toDouble("-0.125"), -0.125);
    EXPECT_EQ(toSingle("0.1"), 0.1f);
    // The C library's strtod would read "inf", "nan" and "0x10"; the strict reading refuses them,
    // and isNumeric has to agree with it.
    for (const char* bad : {"", "   ", "abc", "1.5x", "1 2", "1,5", "inf", "nan", "0x10", "--1"}) {
        EXPECT_FALSE(isNumeric(bad)) << bad;
        expectFailure([&] { toDouble(bad); }, {ErrorKind::TypeMismatch}, bad);
    }
    EXPECT_TRUE(isNumeric(" 12 "));
    EXPECT_TRUE(isNumeric("-3.5e-2"));
}

// Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 goes to the
// even neighbour 32768 and overflows.
TEST(NumberReadings, Int16RoundsHalvesToEvenAndOverflowsOutsideRange) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"0.5", 0}, {"1.5", 2}, {"2.5", 2}, {"-2.5", -2}, {"0.6", 1}, {"0.4", 0}, {" 16 ", 16},
        {"32767", 32767}, {"-32768", -32768}, {"32767.4", 32767},
    };
    for (const Case& c : cases) EXPECT_EQ(toInt16(c.text), c.value) << c.text;
    for (const char* big : {"32768", "-32769", "32767.5", "1e10"}) {
        expectFailure([&] { toInt16(big); }, {ErrorKind::Overflow}, big);
    }
    EXPECT_THROW(toInt16("x"), ConversionError);
}

TEST(NumberReadings, MagnitudesBeyondTheRangeOverflow) {
    for (const char* text : {"1e999", "-1e400"}) {
        expectFailure([&] { toDouble(text); }, {ErrorKind::Overflow}, text);
    }
    EXPECT_THROW(toSingle("1e39"), ConversionError);
    // Only the large side is an error: a magnitude too small for a double becomes zero.
    EXPECT_EQ(toDouble("1e-400"), 0.0);
}

// writeSingleOf and toSingle as the C library's reading and appendSingle give them, value and text.
void expectSingleOf(const std::string& text) {
    float slow = std::strtof(text.c_str(), nullptr);
    // The bits are compared because == would take -0.0 and 0.0 for the same value.
    ASSERT_EQ(std::bit_cast<uint32_t>(toSingle(text)), std::bit_cast<uint32_t>(slow)) << text;
    std::string expected;
    appendSingle(expected, slow);
    char buf[kMaxNumberText];
    SingleText fast = writeSingleOf(buf, text);
    ASSERT_EQ(std::string(buf, fast.end), expected) << text;
    ASSERT_EQ(std::bit_cast<uint32_t>(fast.value), std::bit_cast<uint32_t>(slow)) << text;
}

TEST(NumberReadings, SingleOfTextIsTheStrictReadingWrittenBack) {
    for (const char* text : {"363.4099", "10.0", "-0.0", "0", "007", "+2.50", "1200", "9999999", "1234567.0",
                             "12345678", "0.0001234567", "0.00001234", "1e-7", " 2 ", ".5", "-.5", "3.",
                             "1.23456789", "16777217", "0.1", "-1000000", "0.0009999999", "9.999999", "1.0e3"})
        expectSingleOf(text);
}

// Seven digits at the edges of every decade the plain way serves, where a single's spacing comes
// nearest to the decimals' own, and a sample of every shape of plain decimal.
TEST(NumberReadings, SingleOfTextAgreesAcrossTheDecades) {
    // Zeros in front make sure that a digit stands before the point. With digits 1000000, point 11
    // and a sign, the text is padded to twelve characters, "000001000000", gets its point after
    // the first one and becomes "-0.00001000000".
    auto decimal = [](uint32_t digits, int point, bool negative) {
        std::string text = std::to_string(digits); // the point goes `point` digits from the end
        while (static_cast<int>(text.size()) <= point) text.insert(0, 1, '0');
        if (point > 0) text.insert(text.size() - static_cast<size_t>(point), 1, '.');
        if (negative) text.insert(0, 1, '-');
        return text;
    };
    for (int point = 0; point <= 11; ++point) {
        // Steps of 3 from 9990000 end exactly on 9999999, the last seven-digit number, so the
        // upper edge itself is covered.
        for (uint32_t d = 9990000; d <= 9999999; d += 3) expectSingleOf(decimal(d, point, false));
        for (uint32_t d = 1000000; d <= 1010000; d += 3) expectSingleOf(decimal(d, point, true));
    }
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        uint32_t digits = random() % 100000000;
        int point = static_cast<int>(random() % 12);
        std::string text = decimal(digits, point, random() % 2 == 0);
        // Behind a point these zeros leave the value alone; without one they multiply it by 10 or
        // 100, so that eight digits grow to as many as ten.
        if (random() % 4 == 0) text += random() % 2 ? "0" : "00";
        if (point == 0 && random() % 3 == 0) text += ".";
        expectSingleOf(text);
    }
}

} // namespace
} // namespace vellomar
