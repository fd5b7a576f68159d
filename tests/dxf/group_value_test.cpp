#include "convert/converter_checks.h"
#include "dxf/group_value.h"

#include <gtest/gtest.h>

#include <array>

namespace vellomar::testing {
namespace {

const std::string kRecord = entityRecord({"3DFACE", "  8", "WALL 10", " 10", "1.5", "110", "x", " 20", "", " 11",
                                          "2", " 11", "second", "1071", "long code", " 62", " 7 "});

TEST(GetGroupValue, FindsTheFirstPlaceTheRecordHoldsTheCode) {
    struct Case {
        const char* code;
        const char* value;
    } cases[] = {
        {"0", "3DFACE"},          // the record's first line
        {"8", "WALL 10"},
        {"10", " 10"},            // the layer name ends in " 10": the search is not tied to line starts
        {"110", "x"},             // "110" does not hold " 10", nor " 10" "110"
        {"20", ""},               // an empty value line
        {"11", "2"},              // only the first of two
        {"62", " 7 "},            // blanks stay
        {"1071", "long code"},
        {"30", ""},               // not in the record
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(getGroupValue(c.code, kRecord), c.value) << c.code;
    EXPECT_EQ(getGroupValue("8", ""), "");
    EXPECT_EQ(getGroupValue("0", entityRecord({})), "  0");
}

TEST(GetGroupValues, GivesWhatEachSingleLookUpGives) {
    constexpr std::array<std::string_view, 11> codes{"62", "0", "8", "10", "110", "20", "11", "1071", "30", "", "10"};
    for (const std::string& record : {kRecord, std::string(), entityRecord({"SEQEND"})}) {
        std::array<std::string_view, codes.size()> values;
        getGroupValues(codes, record, values);
        for (size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(values[i], getGroupValue(codes[i], record)) << codes[i];
    }
}

} // namespace
} // namespace vellomar::testing
