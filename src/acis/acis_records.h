#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// One value of an ACIS record, from SAT text or SAB bytes alike. SAT writes its words ("forward",
// "I", "reversed_v") where SAB writes a true or false tag, so a reader asks for a flag by the word
// SAB's true stands for (flag()).
struct AcisToken {
    enum class Kind : uint8_t { Pointer, Number, Word, Text, True, False, SubtypeStart, SubtypeEnd };
    Kind kind;
    double number = 0;     // Number; Pointer: the record index (-1 for none)
    std::string_view text; // Word, Text
};

// One record: its type ("plane-surface", "coedge"), the record its attributes start at, and its
// values after the attribute pointer and, from version 7.0 on, the record's id.
struct AcisRecord {
    std::string_view type;
    int attribute = -1;
    size_t begin = 0, end = 0; // its tokens in AcisRecords::tokens
};

// The records of one SAT or SAB file, with what they need to be read: the version (which adds
// fields), whether the file was binary (which adds counts SAT leaves out) and the storage their
// texts point into.
struct AcisRecords {
    int version = 0;
    bool binary = false;
    std::vector<AcisRecord> records;
    std::vector<AcisToken> tokens;
    std::deque<std::string> names; // texts the records point into that the input does not hold

    std::span<const AcisToken> values(const AcisRecord& record) const {
        return std::span<const AcisToken>(tokens).subspan(record.begin, record.end - record.begin);
    }
    void clear() {
        version = 0;
        binary = false;
        records.clear();
        tokens.clear();
        names.clear();
    }
};

} // namespace vellomar
