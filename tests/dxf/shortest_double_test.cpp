#include "dxf/shortest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace vellomar {
namespace {

std::string written(double value) {
    char text[kMaxShortestDouble];
    return std::string(text, writeShortestDouble(text, value));
}

std::string standard(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(ShortestDouble, WritesTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {-0.0, "-0"},           {1, "1"},
        {-2, "-2"},         {0.5, "0.5"},           {133.5321, "133.5321"},
        {-756.7335, "-756.7335"}, {9999.9999, "9999.9999"}, {10000, "10000"},
        {0.1, "0.1"},       {1.0 / 3, "0.3333333333333333"}, {0.001, "0.001"},
        {0.0001, "1e-04"},  {0.00012, "0.00012"},   {1.5e-05, "1.5e-05"},
        {100000, "1e+05"},  {123456, "123456"},     {1e15, "1e+15"},
        {25.699999999999992, "25.699999999999992"}, {0.039370078740160006, "0.039370078740160006"},
        {1e300, "1e+300"},  {5e-324, "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"}, {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.value), c.text) << c.text;
}

// The text is std::to_chars's for values of every kind: short decimals of every magnitude (which
// take the fast ways), their neighbours, whole numbers with trailing zeros, and random bit patterns.
TEST(ShortestDouble, WritesWhatToCharsWrites) {
    std::mt19937_64 random(7);
    int checked = 0;
    auto check = [&](double value) {
        ++checked;
        ASSERT_EQ(written(value), standard(value)) << std::bit_cast<uint64_t>(value);
    };
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(random() % 18);
        const double value = static_cast<double>(random() % 100000000000000000) / std::pow(10.0, decimals);
        for (double v : {value, -value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) check(v);
        check(std::bit_cast<double>(random()));
    }
    for (long n = 0; n < 100000; ++n)
        for (double v : {n / 1e4, n * 1e3, n / 1e7, (n - 50000) / 10.0}) check(v);
    EXPECT_EQ(checked, 1400000);
}

// Where reading back decides by a hair: exact binary fractions, whose decimals can lie exactly
// halfway between two doubles or a quarter of a unit below a power of two, and their neighbours.
TEST(ShortestDouble, WritesWhatToCharsWritesAtTiesAndPowersOfTwo) {
    auto check = [](double value) { ASSERT_EQ(written(value), standard(value)) << std::bit_cast<uint64_t>(value); };
    for (int power = -60; power < 52; ++power)
        for (double base : {1.0, 1.5, 1.25, 1.0625, 1.0009765625}) {
            const double value = std::ldexp(base, power);
            for (double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300), -value}) check(v);
        }
    for (int n = 1; n < 200000; ++n) {
        check(n / 1024.0);
        check(n / 16.0 + 0.0001);
        check(std::nextafter(n / 1e4, 0.0));
    }
}

} // namespace
} // namespace vellomar
