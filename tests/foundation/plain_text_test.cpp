/*
 * Checks line splitting and blank trimming on string views; a last line without a line end counts,
 * while a final line end opens no further line.
 */
#include "foundation/plain_text.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

using Lines = std::vector<std::string_view>;

TEST(PlainText, SplitsLinesEndedByLfOrCrLf) {
    const struct {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"\n\r\n", {"", ""}},
        {"a\rb\n", {"a\rb"}}, // a CR inside a line (a progress line written over) stays
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(PlainText, TrimsBlanksAndTabsOnly) {
    EXPECT_EQ(trimmed(" \t 10 \t"), "10");
    EXPECT_EQ(trimmed("   "), "");
    // A carriage return is not trimmed; splitLines takes it off at a line's end.
    EXPECT_EQ(trimmed("12\r"), "12\r");
}

} // namespace
} // namespace vellomar
