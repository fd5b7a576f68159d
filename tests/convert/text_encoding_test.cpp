#include "convert/text_encoding.h"

#include <gtest/gtest.h>

// A drawing's texts in UTF-8, whatever code page its header names.
namespace vellomar::testing {
namespace {

TEST(TextEncoding, TextsOfEveryCodePageBecomeUtf8) {
    const TextEncoding ansi1252 = readTextEncoding("AC1015", "ANSI_1252");
    const struct {
        const char* text;
        TextEncoding encoding;
        const char* utf8;
    } cases[] = {
        {"Gr\xFCn", ansi1252, "Gr\xC3\xBCn"},
        {"\x80 5", ansi1252, "\xE2\x82\xAC 5"}, // the euro sign of ANSI_1252
        {"\xC0", readTextEncoding("AC1015", "ANSI_1251"), "\xD0\x90"},
        {"\x81", readTextEncoding("AC1009", "DOS850"), "\xC3\xBC"},
        {"Gr\xFCn", readTextEncoding("AC1015", "ANSI_9999"), "Gr\xC3\xBCn"}, // unknown: as ANSI_1252
        {"Gr\xFCn", readTextEncoding("", ""), "Gr\xC3\xBCn"},                 // no header
        // From AutoCAD 2007 on the texts are UTF-8; a byte that is none is read as ANSI_1252.
        {"Gr\xC3\xBCn", readTextEncoding("AC1021", "ANSI_1252"), "Gr\xC3\xBCn"},
        {"Gr\xFCn", readTextEncoding("AC1032", "ANSI_1252"), "Gr\xC3\xBCn"},
        // Characters outside the code page, in every version.
        {"Gr\\U+00FCn \\U+20AC \\u+03a9", ansi1252, "Gr\xC3\xBCn \xE2\x82\xAC \xCE\xA9"},
        {"\\U+00FC", readTextEncoding("AC1032", ""), "\xC3\xBC"},
        // What is no escape stays as it is.
        {"\\U+00G1 \\U+D800 \\U+12 C:\\Users", ansi1252, "\\U+00G1 \\U+D800 \\U+12 C:\\Users"},
    };
    for (const auto& c : cases) EXPECT_EQ(textToUtf8(c.text, c.encoding), c.utf8) << c.text;
}

} // namespace
} // namespace vellomar::testing
