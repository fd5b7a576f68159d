#include "dxf/record_reader.h"

#include "dxf/binary_item_reader.h"
#include "dxf/proxy_graphics.h"
#include "dxf/text_item_reader.h"
#include "foundation/errors.h"

namespace vellomar {
namespace {
constexpr size_t kHead = 1 << 16;
// The start of the binary sentinel; the rest of it (CR LF SUB NUL) is what a copy as text damages.
constexpr std::string_view kBinaryName = "AutoCAD Binary DXF";

// UTF-16 text: a byte order mark, or ASCII with a NUL before or after every character.
bool looksLikeUtf16(std::string_view head) {
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return true;
    std::string_view start = head.substr(0, 64);
    if (start.size() < 4) return false;
    for (size_t zeroAt : {0, 1}) {
        bool pattern = true;
        for (size_t i = 0; i < start.size() && pattern; ++i)
            pattern = (i % 2 == zeroAt) == (start[i] == '\0');
        if (pattern) return true;
    }
    return false;
}

// Lines ended by CR alone, as the classic Mac OS wrote them: the first line runs past a CR.
bool hasCrOnlyLineEnds(std::string_view head) {
    std::string_view first = head.substr(0, head.find('\n'));
    size_t cr = first.find('\r');
    return cr != first.npos && cr + 1 < first.size();
}

// Forms of input that are no ASCII DXF, each refused with what to do about it.
void refuseOtherForms(std::string_view head, const std::string& path) {
    const char* problem = nullptr;
    if (head.empty()) problem = " is empty: it holds no drawing";
    else if (head.starts_with(kBinaryName))
        problem = " is a damaged binary DXF file: its first 22 bytes are not the binary DXF sentinel (was it copied "
                  "as text?)";
    else if (looksLikeUtf16(head))
        problem = " is a UTF-16 text file; save the drawing as ASCII DXF and convert that";
    else if (hasCrOnlyLineEnds(head))
        problem = " ends its lines with CR alone; save the drawing as ASCII DXF with CR LF or LF line ends";
    if (problem) throw ConversionError(ErrorKind::BadInput, path + problem);
}

// The first bytes of the file, from where it is read now.
std::string readHead(DxfFile& file) {
    std::string head(kHead, '\0');
    size_t size = 0;
    while (size < head.size()) {
        size_t n = file.read(head.data() + size, head.size() - size);
        if (n == 0) break;
        size += n;
    }
    head.resize(size);
    return head;
}

} // namespace

RecordReader::RecordReader(std::string path) : file_(std::move(path)) { open(); }

RecordReader::RecordReader(std::string name, std::string text) : file_(std::move(name), std::move(text)) { open(); }

void RecordReader::open() {
    std::string head = readHead(file_);
    if (head.starts_with(BinaryItemReader::kSentinel)) {
        binary_ = true;
        items_ = std::make_unique<BinaryItemReader>(file_, head);
        return;
    }
    refuseOtherForms(head, file_.path());
    items_ = std::make_unique<TextItemReader>(file_, head);
}

RecordReader::RecordReader(const RecordReader& drawing, uint64_t offset)
    : file_(drawing.file_, offset), entitiesSeen_(true), binary_(drawing.binary_) {
    std::string head = readHead(file_);
    if (binary_) {
        // The binary reader begins after the sentinel, which this part of the drawing lacks.
        head.insert(0, BinaryItemReader::kSentinel);
        leading_ = BinaryItemReader::kSentinel.size();
        items_ = std::make_unique<BinaryItemReader>(file_, head);
    } else {
        items_ = std::make_unique<TextItemReader>(file_, head);
    }
}

const Record& RecordReader::next() {
    // Every conversion reads on to the end of the entities: a drawing without them ends too soon.
    if (endRead_ && !entitiesSeen_) {
        ConversionError error(ErrorKind::BadInput,
                              file_.path() + " has no ENTITIES section: there is nothing to convert");
        error.markStructural();
        throw error;
    }
    try {
        items_->readItem(record_);
    } catch (ConversionError& error) {
        error.markStructural();
        throw;
    }
    record_.setMayBeHidden(false);
    if (inEntities_) {
        // Most entities carry no proxy graphics and are seen: one look at their codes passes them.
        bool proxy = false, hidden = false;
        for (const Group& group : record_.groups()) {
            proxy = proxy || group.code == 310;
            hidden = hidden || group.code == 60 || group.code == 67;
        }
        if (proxy) hideProxyGraphics(record_);
        record_.setMayBeHidden(hidden);
    }
    std::string_view type = record_.type();
    if (type == "SECTION") {
        section_.assign(record_.value(2));
        entitiesSeen_ = entitiesSeen_ || section_ == "ENTITIES";
        inEntities_ = section_ == "ENTITIES" || section_ == "BLOCKS";
    } else if (type == "ENDSEC") {
        section_.clear();
        inEntities_ = false;
    } else if (type == "EOF") {
        endRead_ = true;
    }
    return record_;
}

} // namespace vellomar
