/*
 * Checks the functions that make sense of POV-Ray's console text, on fixed samples and without
 * starting the program. Two of them take a single line and return nothing when it is not of their
 * kind, so a caller can try them on any line. The other two take the whole message text and pick
 * out what explains a failure: a parse error with its place, or a short summary.
 */
#include "render/povray_messages.h"

#include <gtest/gtest.h>

namespace vellomar::render {
namespace {

// The share is worked out from the two counts, 15360 / 76800 = 0.2. A total of 0 gives no value
// instead of a division by zero, which differs from the valid share 0.0 of a render that has just
// begun.
TEST(PovrayMessages, ReadsTheShareOfPixelsRendered) {
    const struct {
        const char* line;
        std::optional<double> share;
    } cases[] = {
        {"Rendered 15360 of 76800 pixels (20%)", 0.2},
        {"Rendered 76800 of 76800 pixels (100%)", 1.0},
        {"Rendered 0 of 480000 pixels (0%)", 0.0},
        {"Rendered 5 of 0 pixels", std::nullopt},
        {"Rendering frame 1 of 3", std::nullopt},
        {"Rendered many of 76800 pixels", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(renderedShare(c.line), c.share) << c.line;
}

// The dots and brackets are dropped and the length of the "=" run does not matter. Empty brackets
// name no phase, so they give no value rather than an empty name.
TEST(PovrayMessages, NamesThePhaseOfABanner) {
    EXPECT_EQ(phaseBanner("==== [Parsing...] =========================================================="),
              std::optional<std::string>("Parsing"));
    EXPECT_EQ(phaseBanner("==== [Rendering...] ========"), std::optional<std::string>("Rendering"));
    EXPECT_EQ(phaseBanner("----------------------------"), std::nullopt);
    EXPECT_EQ(phaseBanner("==== [] ===="), std::nullopt);
}

// POV-Ray 3.7's own words, wrapped at 80 columns as it wraps them.
TEST(PovrayMessages, FindsTheParseErrorWithItsFileAndLine) {
    // A definite "Parse Error" wins over a "Possible Parse Error" before it. Possible errors alone
    // count when the parser then gives up with a fatal error, and their texts are joined; if the
    // render goes on, there is no error. Continuation lines begin with a space and are joined to
    // the line before. Without a "File ... line" prefix the file is empty and the line is 0.
    const struct {
        const char* name;
        const char* messages;
        std::optional<ParseErrorReport> expected;
    } cases[] = {
        {"error after a warning",
         "==== [Parsing...] ====\n"
         "File 'bad.pov' line 2: Possible Parse Error: Cannot find file 'missing.inc',\n"
         " even after trying to append file type extension.\n"
         "File 'bad.pov' line 2: Parse Error: Cannot open include file missing.inc.\n"
         "Fatal error in parser: Cannot parse input.\nRender failed\n",
         ParseErrorReport{"bad.pov", 2, "Cannot open include file missing.inc."}},
        {"wrapped message",
         "File 'house.inc' line 12: Parse Error: Expected 'object or directive', undeclared\n"
         " identifier 'colour_of_nothing' found instead\nFatal error in parser: Cannot parse input.\n",
         ParseErrorReport{"house.inc", 12,
                          "Expected 'object or directive', undeclared identifier 'colour_of_nothing' found instead"}},
        {"warnings only, then the parser gives up",
         "File 'text.inc' line 30: Possible Parse Error: Cannot find file\n"
         " 'c:\\windows\\fonts\\arial.ttf', even after trying to append file type extension.\n"
         "File 'text.inc' line 30: Possible Parse Error: Cannot open font file.\n"
         "Fatal error in parser: Cannot open file.\nRender failed\n",
         ParseErrorReport{"text.inc", 30,
                          "Cannot find file 'c:\\windows\\fonts\\arial.ttf', even after trying to append file type "
                          "extension. Cannot open font file."}},
        {"no place", "Parse Error: No objects in scene.\n", ParseErrorReport{"", 0, "No objects in scene."}},
        {"a warning alone is no error",
         "Possible Parse Error: assumed_gamma not specified in this POV-Ray 3.7 or later\n scene.\n"
         "POV-Ray finished\n",
         std::nullopt},
        {"a warning with a place, and the render goes on",
         "File 'a.pov' line 3: Possible Parse Error: Suspicious identifier found in texture list.\nPOV-Ray finished\n",
         std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<ParseErrorReport> found = findParseError(c.messages);
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
        // Both are empty at this point if one is; past this line both hold a value and can be
        // dereferenced.
        if (!found) continue;
        EXPECT_EQ(found->file, c.expected->file) << c.name;
        EXPECT_EQ(found->line, c.expected->line) << c.name;
        EXPECT_EQ(found->message, c.expected->message) << c.name;
    }
}

TEST(PovrayMessages, SummarisesAFailureByItsErrorLines) {
    // Lines that report an error are kept, with wrapped parts joined, while the banner and the
    // possible parse error are dropped.
    EXPECT_EQ(failureSummary("Persistence of Vision\nPossible Parse Error: assumed_gamma\n"
                             "Error: Cannot open output file .x-part.png\n for writing.\nRender failed\n"),
              "Error: Cannot open output file .x-part.png for writing.\nRender failed");
    // With no error line to pick, the last three lines that are not blank stand in, so "one" falls
    // away.
    EXPECT_EQ(failureSummary("one\ntwo\n\nthree\nfour\n"), "two\nthree\nfour");
    EXPECT_EQ(failureSummary(""), "");
}

} // namespace
} // namespace vellomar::render
