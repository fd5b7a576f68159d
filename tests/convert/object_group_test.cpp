#include "convert/convert_context.h"
#include "convert/object_group.h"
#include "convert/xdata_object.h"
#include "foundation/errors.h"
#include "output/object_text.h"
#include "support/basic_output.h"
#include "support/recording_host.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

using testing::expectFailure;

using testing::RecordingHost;

struct GroupRun {
    RecordingHost host;
    ObjectState state;
    ConversionOptions options = testing::basicOutputOptions();
    std::string convert(std::string_view list, std::string_view layer = "WOOD") {
        std::string text = convertXDataObject(list, layer, ConvertContext{options, host, state});
        EXPECT_EQ(state.indentLevel, 0);
        return text;
    }
};

TEST(ObjectGroup, UnionWithTwoChildrenAndATranslate) {
    GroupRun run;
    // 17 body items stand in front of the translate group
    EXPECT_EQ(run.convert("union,{,box,{,0,0,0,1,1,0,1,},sphere,{,0,0,0,1,},translate,{,0,0,0,5,0,0,},},  0"),
              "union {\n"
              "     box {\n"
              "          <0, 0, 0>,\n"
              "          <1, 1, 1>\n"
              "     }\n"
              "     sphere {\n"
              "          <0, 0, 0>, 1\n"
              "     }\n"
              "     texture { WOOD }\n"
              "     translate <5, 0, 0>\n"
              "}\n");
    std::vector<std::string> statuses{"Converting union object...", "Converting box object...",
                                      "Converting sphere object...", "translate"};
    EXPECT_EQ(run.host.statuses, statuses);
}

TEST(ObjectGroup, ChildrenAndModifiersInBodyOrder) {
    struct Case {
        const char* list;
        const char* text;
    } cases[] = {
        // no modifier group: the modifiers are asked at item 0, the first child's keyword, and add nothing
        {"merge,{,sphere,{,0,0,0,1,},sphere,{,1,0,0,1,},},  0",
         "merge {\n     sphere {\n          <0, 0, 0>, 1\n     }\n     sphere {\n          <1, 0, 0>, 1\n     }\n"
         "     texture { WOOD }\n}\n"},
        // only modifier groups
        {"intersection,{,scale,{,2,},rotate,{,z,45,},},  0",
         "intersection {\n     texture { WOOD }\n     scale 2\n     rotate y*-45\n}\n"},
        // an object after a modifier group is still a child; the modifiers stop at its keyword
        {"difference,{,box,{,0,0,0,2,2,0,2,},scale,{,2,},sphere,{,1,1,2,1,},rotate,{,x,90,},},  0",
         "difference {\n     box {\n          <0, 0, 0>,\n          <2, 2, 2>\n     }\n     sphere {\n"
         "          <1, 2, 1>, 1\n     }\n     texture { WOOD }\n     scale 2\n}\n"},
        // a child keeps its own modifiers; the group's own come after the surface
        {"union,{,sphere,{,0,0,0,1,translate,{,0,0,0,0,0,1,},},scale,{,X,},},  0",
         "union {\n     sphere {\n          <0, 0, 0>, 1\n          translate <0, 1, 0>\n     }\n"
         "     texture { WOOD }\n     scale <1, -1, 1>\n}\n"},
        // nested: the inner group stands one level in, its children two; one surface line, outermost
        {"union,{,difference,{,box,{,0,0,0,1,1,0,1,},sphere,{,0,0,0,1,},rotate,{,y,30,},},torus,{,2,0.5,},},  0",
         "union {\n     difference {\n          box {\n               <0, 0, 0>,\n               <1, 1, 1>\n"
         "          }\n          sphere {\n               <0, 0, 0>, 1\n          }\n          rotate z*-30\n     }\n"
         "     torus {2, 0.5\n     }\n     texture { WOOD }\n}\n"},
        // a light in a group has no surface line anyway; the group's keyword is copied
        {"union,{,light_source,{,0,5,0,0,0,,},},  0",
         "union {\n     light_source {\n          <0, 0, 5>\n          color White\n     }\n     texture { WOOD }\n}\n"},
        // the character after a child is skipped, comma or not: here the modifiers are looked for at
        // item 6, "}xscale", and item 7 is no modifier keyword
        {"union,{,sphere,{,0,0,0,1,}xscale,{,2,},},  0",
         "union {\n     sphere {\n          <0, 0, 0>, 1\n     }\n     texture { WOOD }\n}\n"},
        // a child whose keyword is unknown contributes nothing
        {"union,{,Box,{,0,0,0,1,1,0,1,},sphere,{,0,0,0,1,},},  0",
         "union {\n     sphere {\n          <0, 0, 0>, 1\n     }\n     texture { WOOD }\n}\n"},
    };
    for (const Case& c : cases) {
        GroupRun run;
        EXPECT_EQ(run.convert(c.list), c.text) << c.list;
    }
}

TEST(ObjectGroup, ModifiersAfterFiveChildren) {
    GroupRun run;
    std::string list = "union,{";
    for (int k = 0; k < 5; ++k) list += ",sphere,{," + std::to_string(k) + ",0,0,1,}";
    list += ",rotate,{,z,90,},},  0";
    std::string expected = "union {\n";
    for (int k = 0; k < 5; ++k) expected += "     sphere {\n          <" + std::to_string(k) + ", 0, 0>, 1\n     }\n";
    expected += "     rotate y*-90\n}\n";
    EXPECT_EQ(run.convert(list, "0"), expected);
}

// The cut looks at the body a word at a time: braces at every offset within a word, next to
// characters that resemble them ("y", DEL, bytes with the high bit).
TEST(ObjectGroup, CutFindsBracesAtEveryOffset) {
    for (int pad = 0; pad < 16; ++pad) {
        std::string padding = std::string(static_cast<size_t>(pad), '1');
        std::string list = "union,{";
        std::string expected = "union {\n";
        for (const char* name : {"y", "\x7f", "\xfb\xfd", "yy"}) {
            list += ",text,{," + std::string(name) + padding + ",1,0,0,0,}";
            expected += "     text {\n          ttf\n          \"c:\\windows\\fonts\\arial.ttf\"\n          \"" +
                        std::string(name) + padding + "\"\n          1\n          0\n          translate <0, 0, 0>\n     }\n";
            padding += "y";
        }
        list += ",scale,{,2,},},  0";
        expected += "     scale 2\n}\n";
        GroupRun run;
        EXPECT_EQ(run.convert(list, "0"), expected) << pad;
    }
}

TEST(ObjectGroup, UnbalancedBracesRunOnAsOneChild) {
    struct Case {
        const char* list;
        const char* text;
    } cases[] = {
        // an extra "{" in the box: the rest of the body is the box's list
        {"union,{,box,{,0,0,0,1,1,0,1,{,},sphere,{,0,0,0,1,},},  0",
         "union {\n     box {\n          <0, 0, 0>,\n          <1, 1, 1>\n     }\n     texture { WOOD }\n}\n"},
        // a surplus "}": everything after it is one child with the keyword "}"
        {"union,{,box,{,0,0,0,1,1,0,1,},},sphere,{,0,0,0,1,},},  0",
         "union {\n     box {\n          <0, 0, 0>,\n          <1, 1, 1>\n     }\n     texture { WOOD }\n}\n"},
        // braces in a text object's string count like the others
        {"union,{,text,{,a{b,1,0,0,0,},sphere,{,0,0,0,1,},},  0",
         "union {\n     text {\n          ttf\n          \"c:\\windows\\fonts\\arial.ttf\"\n          \"a{b\"\n"
         "          1\n          0\n          translate <0, 0, 0>\n     }\n     texture { WOOD }\n}\n"},
        // an empty body has no children
        {"union,{,,},  0", "union {\n     texture { WOOD }\n}\n"},
    };
    for (const Case& c : cases) {
        GroupRun run;
        EXPECT_EQ(run.convert(c.list), c.text) << c.list;
    }
}

TEST(ObjectGroup, StrayItemAfterTheChildrenIsBadInput) {
    GroupRun run;
    expectFailure([&] { run.convert("union,{,sphere,{,0,0,0,1,},junk,}"); },
                  {ErrorKind::BadInput, "parameter list \"junk\" has no \"{\""});
    EXPECT_EQ(run.state.indentLevel, 0);
}

std::string nestedUnions(int depth) {
    std::string list;
    for (int k = 0; k < depth; ++k) list += "union,{,";
    list += "sphere,{,0,0,0,1,}";
    for (int k = 0; k < depth; ++k) list += ",}";
    return list + ",  0";
}

// Levels beyond 40 share the width of level 40, so that the text grows with the drawing only.
TEST(ObjectGroup, DeepNestingIsIndentedUpToItsLimit) {
    GroupRun run;
    std::string text = run.convert(nestedUnions(39), "0");
    EXPECT_NE(text.find("\n" + std::string(195, ' ') + "sphere {\n" + std::string(200, ' ') + "<0, 0, 0>, 1\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 9), "     }\n}\n");
    GroupRun deeper;
    EXPECT_NE(deeper.convert(nestedUnions(40), "0").find("\n" + std::string(200, ' ') + "sphere {\n" +
                                                          std::string(200, ' ') + "<0, 0, 0>, 1\n"),
              std::string::npos);

    GroupRun deepest;
    std::string deepText = deepest.convert(nestedUnions(kMaxGroupNesting), "0");
    EXPECT_NE(deepText.find("\n" + std::string(200, ' ') + "<0, 0, 0>, 1\n"), std::string::npos);
    EXPECT_EQ(deepText.find(std::string(201, ' ')), std::string::npos);

    GroupRun tooDeep;
    expectFailure([&] { tooDeep.convert(nestedUnions(kMaxGroupNesting + 1), "0"); },
                  {ErrorKind::BadInput, "groups nested more than 1000 levels deep"});
}

TEST(CountOccurrences, CountsEveryPlaceOfTheText) {
    EXPECT_EQ(countOccurrences("a,b,,c", ","), 3);
    EXPECT_EQ(countOccurrences("abc", ","), 0);
    EXPECT_EQ(countOccurrences("", ","), 0);
    EXPECT_EQ(countOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(countOccurrences("abc", ""), 0);
}

} // namespace
} // namespace vellomar
