/*
 * Pins the POV-Ray string expression povString builds: quotes and backslashes are escaped, and
 * text too long for one literal becomes a concat of several.
 */
#include "output/pov_string.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

TEST(PovString, ShortTextIsOneLiteralLongTextJoinsLiteralsOfAtMost255) {
    const std::string a255(255, 'a');
    struct Case {
        std::string text;
        std::string string;
    } cases[] = {
        {"", "\"\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {a255, "\"" + a255 + "\""},
        {a255 + "b", "concat(\"" + a255 + "\",\"b\")"},
        // an escape is never cut in two: the piece ends before it
        {std::string(254, 'a') + "\"", "concat(\"" + std::string(254, 'a') + "\",\"\\\"\")"},
        {std::string(253, 'a') + "\\" + "b", "concat(\"" + std::string(253, 'a') + "\\\\\",\"b\")"},
    };
    // The limit counts escaped characters: 253 letters and one two-character escape fill a literal
    // exactly.
    for (const Case& c : cases) EXPECT_EQ(povString(c.text), c.string) << c.text.size();
}

} // namespace
} // namespace vellomar
