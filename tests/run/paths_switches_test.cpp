#include "foundation/indent.h"
#include "foundation/paths.h"
#include "run/switches.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

// A backslash is a character of a name, as the system reads it.
TEST(Paths, SplitAtTheLastSlash) {
    struct Case {
        const char* path;
        const char* folder;
        const char* file;
    } cases[] = {
        {"C:\\dxf\\house.dxf", "", "C:\\dxf\\house.dxf"},
        {"house.dxf", "", "house.dxf"},
        {"back\\slash/a\\b.pov", "back\\slash/", "a\\b.pov"},
        {"C:house.dxf", "", "C:house.dxf"},
        {"", "", ""},
        {"/home/ann/scenes/house.pov", "/home/ann/scenes/", "house.pov"},
        {"out/a\\b/c.pov", "out/a\\b/", "c.pov"},
        {"dir/", "dir/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(getFilePart(c.path), c.file) << c.path;
        EXPECT_EQ(getFolderPart(c.path) + getFilePart(c.path), c.path);
    }
}

// The character dropped before the next slash is normally the blank between switches. In
// "/iC:\a.dxf /lF" that leaves "C:\a.dxf"; without the blank the "f" is lost. The search for the
// slash starts after the value's first character, so "/home/a.dxf" is cut at its second slash and
// loses the "e" as well.
TEST(Switches, ValueEndsOneCharacterBeforeTheNextSlash) {
    struct Case {
        const char* commandLine;
        char letter;
        const char* value;
    } cases[] = {
        {"/iC:\\a.dxf /lF", 'l', "F"},
        {"/iC:\\a.dxf /lF", 'i', "C:\\a.dxf"},
        {"/iC:\\a.dxf /lF", 'o', ""},
        {"/iC:\\a.dxf/lF", 'i', "C:\\a.dx"},
        {"/iC:\\dxf\\house.dxf /oC:\\pov\\house.pov /lF /qT", 'o', "C:\\pov\\house.pov"},
        {"/iC:\\dxf\\house.dxf /oC:\\pov\\house.pov /lF /qT", 'q', "T"},
        {"/i a.dxf", 'i', " a.dxf"},     // a blank after the letter belongs to the value
        {"/qT  ", 'q', "T  "},           // so do trailing blanks
        {"/Ia.dxf", 'i', ""},            // letters are case-sensitive
        {"/i/home/a.dxf", 'i', "/hom"},  // a value cannot hold a slash after its first character
        {"/o", 'o', ""},
    };
    for (const Case& c : cases) EXPECT_EQ(getSwitch(c.commandLine, c.letter), c.value) << c.commandLine;
}

// Levels of zero or below give no blanks, and the width stops growing at 40 * 5 = 200.
TEST(Indent, FiveBlanksPerLevel) {
    EXPECT_EQ(indent(0), "");
    EXPECT_EQ(indent(-2), "");
    EXPECT_EQ(indent(1), "     ");
    EXPECT_EQ(indent(2), std::string(10, ' '));
    EXPECT_EQ(indent(3), std::string(15, ' '));
    EXPECT_EQ(indent(40), std::string(200, ' '));
    EXPECT_EQ(indent(41), std::string(200, ' ')); // deeper levels share the width of level 40
    EXPECT_EQ(indent(1000), std::string(200, ' '));
}

} // namespace
} // namespace vellomar
