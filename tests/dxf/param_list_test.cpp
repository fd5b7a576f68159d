/*
 * Table-driven checks of the text form in which a record's extended data is handled: values joined
 * by commas, with single items picked by index and the part between braces cut out. The lists are
 * written out by hand after the first test, so each helper is checked on its own. Nothing is
 * escaped, so commas and braces inside values count as structure. Failure messages carry the list,
 * which tells which row broke.
 */
#include "convert/converter_checks.h"
#include "dxf/list_cursor.h"
#include "dxf/param_list.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomar {
namespace {

using testing::expectFailure;

using testing::entityRecord;
using testing::TestRecord;

// The application name after 1001 only selects the data and never enters the list. Skipping an
// empty first value shifts the indexes: "", "box", "", "2" gives "box,,2", with "box" as item 0.
TEST(XDataList, ValuesJoinedByCommasWithoutTheirCodes) {
    struct Case {
        TestRecord record;
        const char* list;
    } cases[] = {
        // a value of 1500 after its code stays
        {entityRecord({"3DSOLID", "  8", "0", "1001", "RAYXDATA001", "1000", "sphere", "1002", "{", "1040", "1.5",
                       "1040", "1500", "1002", "}"}),
         "sphere,{,1.5,1500,}"},
        // an empty value inside the list is an empty item; an empty first value is no item at all
        {entityRecord({"3DSOLID", "1001", "RAYXDATA001", "1000", "", "1000", "box", "1000", "", "1040", "2"}),
         "box,,2"},
        // a value that holds a comma becomes two items
        {entityRecord({"TEXT", "1001", "RAYXDATA001", "1000", "text", "1002", "{", "1000", "Hello, world", "1002", "}"}),
         "text,{,Hello, world,}"},
        // values are values, whatever they look like
        {entityRecord({"POINT", "1001", "RAYXDATA001", "1000", "a", "1070", "999", "1000", "12.5abc", "1000", "1001"}),
         "a,999,12.5abc,1001"},
        // other applications' data is theirs: the list ends at their 1001 group, and starts at ours
        {entityRecord({"POINT", "1001", "ACAD", "1000", "x", "1001", "RAYXDATA001", "1000", "box", "1001", "OTHERAPP",
                       "1002", "{", "1070", "7", "1002", "}"}),
         "box"},
        // no data of the program: nothing, even where a text mentions its name
        {entityRecord({"TEXT", "  8", "0", "  1", "Ground floor", "  1", "RAYXDATA001"}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(getXDataList(c.record), c.list) << c.list;
    // The two records differ only in the group code before the name: the name counts under 1001,
    // even with no values after it, and not under 1.
    EXPECT_FALSE(carriesExtendedData(entityRecord({"TEXT", "  1", "RAYXDATA001"})));
    EXPECT_TRUE(carriesExtendedData(entityRecord({"TEXT", "1001", "RAYXDATA001"})));
}

// An index below zero or past the end gives an empty text, just as an empty item does, so a caller
// cannot tell "a,,b" at 1 from "whole" at 1.
TEST(ListItem, CountsItemsFromZeroBetweenCommas) {
    struct Case {
        const char* list;
        int index;
        const char* item;
    } cases[] = {
        {"sphere,{,1.5,1500,},  0", 0, "sphere"}, {"sphere,{,1.5,1500,},  0", 5, "  0"},
        {"sphere,{,1.5,1500,},  0", 6, ""},       {"sphere,{,1.5,1500,},  0", 20, ""},
        {"sphere,{,1.5,1500,},  0", -1, ""},      {"whole", 0, "whole"},
        {"whole", 1, ""},                         {"a,,b", 1, ""},
        {"a,,b", 2, "b"},                         {"a,b,", 2, ""},
        {"a,b,", 3, ""},                          {"", 0, ""},
        {"Hello, world", 1, " world"},
    };
    for (const Case& c : cases) EXPECT_EQ(getListItem(c.list, c.index), c.item) << c.list << " " << c.index;
}

// The cursor gives what getListItem gives, in any order of reading.
TEST(ListCursor, AgreesWithListItemInAnyOrder) {
    const char* lists[] = {"sphere,{,1.5,1500,},  0", "whole", "a,,b", "a,b,", "", ",", ",,x,"};
    // One cursor serves the whole sequence, so whatever state a read leaves behind must not spoil
    // the next: steps forward, jumps back (7 to 3, 3 to 0), repeats, and reads after an index out
    // of range.
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 3, 0, 7, 2, 9, -1, 1, 1, 8, 0};
    for (const char* list : lists) {
        ListCursor cursor(list);
        for (int index : order) EXPECT_EQ(cursor.item(index), getListItem(list, index)) << list << " " << index;
    }
}

// Braces are not paired up: the outermost two count, which keeps nested groups whole but also
// spans two sibling groups. One comma inside each brace is dropped, so "{,,}" has an empty body.
TEST(BraceBody, BetweenFirstOpeningAndLastClosingBrace) {
    struct Case {
        const char* list;
        const char* body;
    } cases[] = {
        {"box,{,0,0,0,1,2,3,},  0", "0,0,0,1,2,3"},
        {"box,{,1,2,},  0", "1,2"},
        {"a,{,,}", ""},
        {"a,{,1,},b,{,2,},  0", "1,},b,{,2"},
        {"union,{,sphere,{,0,0,0,1,},box,{,0,0,0,1,1,1,},},  0", "sphere,{,0,0,0,1,},box,{,0,0,0,1,1,1,}"},
    };
    for (const Case& c : cases) EXPECT_EQ(getBraceBody(c.list), c.body) << c.list;
}

// A lone comma cannot serve both braces, so "{,}" fails where "{,,}" passes. A "}" before the
// first "{" does not close it. The message quotes a long list only up to its first 40 characters,
// then "...".
TEST(BraceBody, ListsWithoutABodyAreBadInput) {
    struct Case {
        const char* list;
        const char* detail;
    } cases[] = {
        {"sphere,1,2,  0", "parameter list \"sphere,1,2,  0\" has no \"{\""},
        {"sphere,{,1,2,  0", "parameter list \"sphere,{,1,2,  0\" has a \"{\" without a \"}\" after it"},
        {"a,},{,1", "parameter list \"a,},{,1\" has a \"{\" without a \"}\" after it"},
        {"box,{,},  0", "parameter list \"box,{,},  0\" has an empty brace group"},
        {"box,{}", "parameter list \"box,{}\" has an empty brace group"},
        {"", "parameter list \"\" has no \"{\""},
        {"a,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
         "parameter list \"a,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16...\" has no \"{\""},
    };
    for (const Case& c : cases) {
        testing::expectFailure([&] { getBraceBody(c.list); }, {ErrorKind::BadInput, c.detail}, c.list);
    }
}

} // namespace
} // namespace vellomar
