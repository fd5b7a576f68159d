#pragma once

#include "dxf/dxf_file.h"
#include "dxf/item_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// Reads a binary drawing as items of groups, the same groups as its ASCII form holds, streaming
// like the text reader: it holds the item being read and the rest of one chunk of the file.
//
// After the sentinel come (code, value) pairs. Codes take two bytes, least significant first, from
// R13 on; one byte in R12 and before, where 255 and two bytes stand for a code above 254. Which of
// the two a drawing uses shows in its first group: the code 0 of its first item is two zero bytes
// in the one and a single zero byte before the item's name in the other. A value's form follows
// from its code (groupValueKind) and becomes the text an ASCII drawing holds: strings as they stand
// (views into the read buffer), integers and booleans in plain decimals, doubles in the shortest
// form that reads back to the same value, binary chunks in upper-case hexadecimal. Numbers and
// chunks are written into a side buffer of the item.
//
// Errors name byte offsets, as a binary drawing has no lines: a drawing that ends inside an item
// or without an EOF item is InputPastEnd, naming the last complete item; a code of no DXF range,
// a binary chunk longer than DXF allows and a string without its NUL are BadInput.
class BinaryItemReader : public ItemReader {
public:
    static constexpr std::string_view kSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

    // `head`: the first bytes of the file, the sentinel included, already read from it.
    BinaryItemReader(DxfFile& file, std::string_view head);

    void readItem(Record& item) override;
    uint64_t bytesRead() const override { return bufferOffset_ + begin_; }

private:
    // Reads the groups that lie whole in the buffer; true when the item is complete.
    bool readGroups(std::vector<Group>& groups);
    // More bytes after end_, keeping the item being read in the buffer and moving the views of its
    // groups along; false at the end of the file.
    bool fill(std::vector<Group>& groups);
    // Room for `size` more bytes in the side buffer, keeping the values already written there.
    void growNumbers(std::vector<Group>& groups, size_t size);

    uint64_t offsetOf(const unsigned char* p) const;
    [[noreturn]] void throwPastEnd() const;
    [[noreturn]] void throwBadGroup(const unsigned char* group, const std::string& what) const;

    DxfFile& file_;
    std::string buffer_; // its size is its room; [begin_, end_) is unread
    size_t begin_ = 0;
    size_t end_ = 0;
    size_t itemStart_ = 0;
    uint64_t bufferOffset_ = 0; // where buffer_[0] stands in the file
    bool oneByteCodes_ = false;
    bool eof_ = false;
    bool pastLastItem_ = false;

    // The item's numbers and chunks as text; its size is its room. A number takes the room of its
    // longest text, so that where the next one goes does not wait for this one's length.
    std::string numbers_;
    size_t numbersUsed_ = 0;

    // The last item read whole, for the message of a drawing cut off after it: kept in the buffer
    // with the item being read.
    bool hasLast_ = false;
    size_t lastStart_ = 0;
    size_t lastTypeOffset_ = 0; // from lastStart_
    size_t lastTypeSize_ = 0;
};

} // namespace vellomar
