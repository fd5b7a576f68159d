#pragma once

#include "dxf/record_reader.h"
#include "support/expect_failure.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace vellomar::testing {

// The DXF text of an item from its lines: its type, then code and value lines ("3DFACE", "  8",
// "WALL", " 10", "1", ...), each ending in CR LF, led by the "  0" of its type and followed by the
// end-of-file item.
inline std::string itemText(std::initializer_list<std::string_view> lines) {
    std::string text = "  0\r\n";
    for (std::string_view line : lines) {
        text.append(line);
        text += "\r\n";
    }
    return text + "  0\r\nEOF\r\n";
}

// An entity record as the reader makes it from the item's lines.
class TestRecord {
public:
    explicit TestRecord(std::initializer_list<std::string_view> lines)
        : reader_(std::make_unique<RecordReader>("test.dxf", itemText(lines))), record_(&reader_->next()) {}

    operator const Record&() const { return *record_; }
    const Record& record() const { return *record_; }

private:
    std::unique_ptr<RecordReader> reader_;
    const Record* record_;
};

inline TestRecord entityRecord(std::initializer_list<std::string_view> lines) { return TestRecord(lines); }

} // namespace vellomar::testing
