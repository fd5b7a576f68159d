#pragma once

#include "dxf/byte_search.h"
#include "dxf/dxf_file.h"
#include "dxf/item_reader.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// Reads an ASCII drawing (CR LF or LF line ends) as items of groups, streaming: it holds the item
// being read and the rest of one chunk of the file, never the drawing.
//
// Every odd-numbered line is a group-code line. Codes are read as integers, so programs that write
// them without the right-alignment to three characters ("0", "10") or with blanks or tabs around
// them ("  70", " \t0") are read like the aligned ones; value lines are never touched. A DOS
// end-of-file byte ends the input. A file whose first line is no group code, or that holds NUL
// bytes, is refused: it is no ASCII DXF.
class TextItemReader : public ItemReader {
public:
    // `head`: the first bytes of the file, already read from it.
    TextItemReader(DxfFile& file, std::string_view head);

    void readItem(Record& item) override;
    uint64_t bytesRead() const override { return bufferOffset_ + begin_; }

private:
    static const char* findLineEnd(const char* p, const char* stop) { return findByte(p, stop, '\n'); }

    // More bytes after end_, keeping the item being read (from itemStart_) in the buffer and
    // moving the views of its groups along; false at the end of the file.
    bool fill(std::vector<Group>& groups);
    void takeIn(size_t from, size_t count);
    void checkFirstLine();
    [[noreturn]] void throwBadCode(const char* line, const char* end) const;

    DxfFile& file_;
    std::string buffer_; // its size is its room; [begin_, end_) is unread
    size_t begin_ = 0;
    size_t end_ = 0;
    size_t itemStart_ = 0;
    uint64_t bufferOffset_ = 0; // where buffer_[0] stands in the file
    long lineNumber_ = 0;       // lines read before begin_
    bool eof_ = false;
};

} // namespace vellomar
