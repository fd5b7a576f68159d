/*
 * Checks the text functions for paths and the indentation of written lines by tables of input and
 * expected result. No files are touched: paths are split and completed as plain strings, so a name
 * need not exist.
 */
#include "foundation/indent.h"
#include "foundation/paths.h"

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
        // Nothing is lost or added by the split: the folder keeps its closing slash, so the two
        // parts joined give the path again, also for "" and "dir/".
        EXPECT_EQ(getFolderPart(c.path) + getFilePart(c.path), c.path);
    }
}

// Every output name is the scene path less its last four characters.
TEST(Paths, AScenePathEndsInPov) {
    // Only an ending .pov, in either case, is kept. "house.dxf" gets a second ending, and in
    // "a.pov/b" the .pov belongs to the folder, so b gets its own.
    const struct {
        const char* given;
        const char* scene;
    } cases[] = {
        {"house.pov", "house.pov"}, {"out/HOUSE.POV", "out/HOUSE.POV"}, {"house", "house.pov"},
        {"house.dxf", "house.dxf.pov"}, {"a.pov/b", "a.pov/b.pov"}, {"", ".pov"},
    };
    for (const auto& c : cases) EXPECT_EQ(scenePathFor(c.given), c.scene) << c.given;
    EXPECT_TRUE(endsWithIgnoringCase("House.DXF", ".dxf"));
    // The text is shorter than the ending, which must give false and not a read before its start.
    EXPECT_FALSE(endsWithIgnoringCase("dxf", ".dxf"));
    EXPECT_FALSE(endsWithIgnoringCase("house.dxg", ".dxf"));
}

TEST(Indent, FiveBlanksPerLevel) {
    EXPECT_EQ(indent(0), "");
    // A negative level counts as level 0.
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
