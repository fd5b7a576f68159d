#include "dxf/record_reader.h"

#include "dxf/binary_item_reader.h"
#include "dxf/text_item_reader.h"
#include "foundation/errors.h"

namespace vellomar {
namespace {
constexpr size_t kHead = 1 << 16;
// The start of the binary sentinel; the rest of it (CR LF SUB NUL) is what a copy as text damages.
constexpr std::string_view kBinaryName = "AutoCAD Binary DXF";
} // namespace

RecordReader::RecordReader(std::string path) : file_(std::move(path)) { open(); }

RecordReader::RecordReader(std::string name, std::string text) : file_(std::move(name), std::move(text)) { open(); }

void RecordReader::open() {
    std::string head(kHead, '\0');
    size_t size = 0;
    while (size < head.size()) {
        size_t n = file_.read(head.data() + size, head.size() - size);
        if (n == 0) break;
        size += n;
    }
    head.resize(size);
    if (head.starts_with(BinaryItemReader::kSentinel)) {
        items_ = std::make_unique<BinaryItemReader>(file_, head);
        return;
    }
    if (head.starts_with(kBinaryName))
        throw ConversionError(ErrorKind::BadInput, file_.path() + " is a damaged binary DXF file: its first 22 bytes "
                                                                  "are not the binary DXF sentinel (was it copied as text?)");
    items_ = std::make_unique<TextItemReader>(file_, head);
}

const Record& RecordReader::next() {
    items_->readItem(record_);
    std::string_view type = record_.type();
    if (type == "SECTION") section_.assign(record_.value(2));
    else if (type == "ENDSEC") section_.clear();
    return record_;
}

} // namespace vellomar
