/*
 * Compares the ReadPath macro with its expected text, character by character. The macro reads a
 * frame number and a vector in pairs until the number equals the wanted frame, then hands the last
 * vector to location, sky or look_at by the letter it was given.
 */
#include "output/read_path_macro.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vellomar {
namespace {

// The macro line by line: the blanks it starts with, then the rest. Every line ends in LF.
TEST(ReadPathMacro, IsTheTwentyOneLinesWithTheirExactBlanks) {
    const std::pair<int, const char*> lines[] = {
        {0, "#macro ReadPath (strType,strThisFile)"},
        {7, "#local strFileName = concat(strThisFile, strType, \".path\")"},
        {7, "#local intCFrame = max(frame_number, 1);"},
        {7, "#local intFrame = 0;"},
        {7, "#fopen F1 strFileName read"},
        {7, "#while (intCFrame != intFrame)"},
        {15, "#read(F1, intFrame, vecPath)"},
        {7, "#end"},
        {8, "#switch (asc(strType))"},
        {16, "#case (asc(\"c\"))"},
        {24, "location vecPath"},
        {24, "#break"},
        {16, "#case (asc(\"s\"))"},
        {24, "sky vecPath"},
        {24, "#break"},
        {16, "#case (asc(\"t\"))"},
        {24, "look_at vecPath"},
        {24, "#break"},
        {8, "#end"},
        {8, "#fclose F1"},
        {0, "#end"},
    };
    std::string expected;
    for (const auto& [blanks, rest] : lines) expected += std::string(blanks, ' ') + rest + "\n";
    EXPECT_EQ(buildReadPathMacro(), expected);
}

} // namespace
} // namespace vellomar
