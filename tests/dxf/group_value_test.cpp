#include "convert/converter_checks.h"
#include "dxf/group_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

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

// The look-ups against a plain search for the padded code and its separator, on records of every
// length and with codes and code-like value endings at every place.
TEST(GetGroupValues, AgreeWithAPlainSearchOnRandomRecords) {
    auto plain = [](std::string_view code, std::string_view record) -> std::string_view {
        std::string key = std::string(3 - std::min<size_t>(3, code.size()), ' ') + std::string(code) + kSeparator;
        size_t at = record.find(key);
        if (code.empty() || at == record.npos) return {};
        size_t start = at + key.size();
        size_t end = record.find(kSeparator, start);
        return record.substr(start, (end == record.npos ? record.size() : end) - start);
    };
    const char* pieces[] = {"  8", " 10", " 20", "110", "1071", "WALL 10", "0", "", "3.5", "  0", "x 8", " 1"};
    static constexpr std::array<std::string_view, 7> codes{"8", "10", "20", "110", "1071", "0", "1"};
    static constexpr GroupCodeSet set(codes);
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i) {
        std::string record;
        int lines = static_cast<int>(random() % 12);
        for (int line = 0; line < lines; ++line) {
            record += pieces[random() % std::size(pieces)];
            record += kSeparator;
        }
        if (random() % 4 == 0) record += pieces[random() % std::size(pieces)]; // no separator at the end
        std::array<std::string_view, codes.size()> values;
        set.find(record, values);
        for (size_t c = 0; c < codes.size(); ++c) {
            ASSERT_EQ(values[c], plain(codes[c], record)) << codes[c] << " in record " << i;
            ASSERT_EQ(getGroupValue(codes[c], record), plain(codes[c], record)) << codes[c] << " in record " << i;
        }
    }
}

} // namespace
} // namespace vellomar::testing
