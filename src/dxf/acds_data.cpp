#include "dxf/acds_data.h"

#include "foundation/errors.h"

#include <algorithm>
#include <charconv>

namespace vellomar {
namespace {

constexpr size_t kChunk = 1 << 20;
constexpr std::string_view kName = "ACDSDATA";

bool readHandle(std::string_view text, uint64_t& handle) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Where the item that names the section at `at` begins: in ASCII three lines before the name's
// ("  0", "SECTION", "  2"); in binary the groups 0 "SECTION" and 2 before it.
bool itemStart(const std::string& chunk, size_t at, bool binary, size_t& start) {
    if (binary) {
        // Group codes of two bytes (R13 on) or of one (R12 and before).
        constexpr std::string_view kTwoBytes{"\0\0SECTION\0\x02\0", 12}, kOneByte{"\0SECTION\0\x02", 10};
        if (chunk.size() <= at + kName.size() || chunk[at + kName.size()] != '\0') return false;
        for (std::string_view before : {kTwoBytes, kOneByte}) {
            if (at < before.size() || chunk.compare(at - before.size(), before.size(), before) != 0) continue;
            start = at - before.size();
            return true;
        }
        return false;
    }
    if (at == 0 || chunk[at - 1] != '\n') return false;
    const size_t after = at + kName.size();
    if (after >= chunk.size() || (chunk[after] != '\r' && chunk[after] != '\n')) return false;
    size_t p = at - 1;
    for (int lines = 0; lines < 3; ++lines) {
        if (p == 0) return false;
        size_t previous = chunk.rfind('\n', p - 1);
        if (previous == std::string::npos) {
            if (lines < 2) return false;
            start = 0;
            return true;
        }
        p = previous;
    }
    start = p + 1;
    return true;
}

} // namespace

void AcdsData::startAt(uint64_t offset) {
    reader_ = std::make_unique<RecordReader>(drawing_, offset);
    readerStart_ = offset;
}

// Looks for the section backwards from the end of the file: it stands after the entities and the
// objects, before the thumbnail.
bool AcdsData::locate() {
    located_ = true;
    const DxfFile& file = drawing_.file();
    if (!file.seekable()) return false;
    std::string chunk;
    uint64_t end = file.size();
    const size_t overlap = 64;
    while (end > 0) {
        const uint64_t begin = end > kChunk ? end - kChunk : 0;
        chunk.resize(static_cast<size_t>(std::min<uint64_t>(end - begin + overlap, file.size() - begin)));
        chunk.resize(file.readAt(begin, chunk.data(), chunk.size()));
        size_t at = chunk.size();
        while (at > 0 && (at = chunk.rfind(kName, at - 1)) != std::string::npos) {
            size_t start;
            if (itemStart(chunk, at, drawing_.binary(), start)) {
                startAt(begin + start);
                const Record& section = reader_->next();
                if (section.type() == "SECTION" && section.value(2) == kName) return true;
            }
            if (at == 0) break;
        }
        end = begin;
    }
    reader_.reset();
    return false;
}

void AcdsData::takeBytes(const Record& record, std::string& bytes) {
    bytes.clear();
    bool inData = false;
    size_t size = std::string::npos;
    for (const Group& group : record.groups()) {
        if (group.code == 2) inData = group.value == "ASM_Data";
        else if (inData && group.code == 94) {
            size_t value = 0;
            auto [p, error] = std::from_chars(group.value.data(), group.value.data() + group.value.size(), value);
            if (error == std::errc()) size = value;
        } else if (inData && group.code == 310) {
            const std::string_view hex = group.value;
            for (size_t i = 0; i + 1 < hex.size(); i += 2) {
                const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
                if (high < 0 || low < 0) break;
                bytes.push_back(static_cast<char>(high << 4 | low));
            }
        }
    }
    if (size < bytes.size()) bytes.resize(size);
}

bool AcdsData::find(std::string_view handle, std::string& bytes) {
    // A damaged section takes no more than the solids with it: their data is not to be had.
    try {
        return findIn(handle, bytes);
    } catch (const ConversionError&) {
        absent_ = true;
        reader_.reset();
        return false;
    }
}

bool AcdsData::findIn(std::string_view handleText, std::string& bytes) {
    uint64_t handle;
    if (!readHandle(handleText, handle)) return false;
    if (!located_ && !locate()) absent_ = true;
    if (absent_) return false;
    // A record passed over for a later entity is read where it stands by a reader of its own, so
    // that the section's reader stays where it was and no record is read past twice (entities
    // asking out of order would otherwise make the work grow with the square of their count). Once
    // that reader has reached the section's end, every record has been seen.
    if (auto passed = passed_.find(handle); passed != passed_.end()) {
        RecordReader back(drawing_, passed->second);
        passed_.erase(passed);
        const Record& record = back.next();
        if (record.type() != "ACDSRECORD") return false;
        takeBytes(record, bytes);
        return true;
    }
    if (readToEnd_) return false;
    for (;;) {
        const uint64_t place = readerStart_ + reader_->bytesRead() - reader_->leadingBytes();
        const Record& record = reader_->next();
        std::string_view type = record.type();
        if (type == "ENDSEC" || type == "EOF") {
            readToEnd_ = true;
            return false;
        }
        if (type != "ACDSRECORD") continue;
        uint64_t owner;
        if (!readHandle(record.value(320), owner)) continue;
        if (owner == handle) {
            takeBytes(record, bytes);
            return true;
        }
        passed_.emplace(owner, place);
    }
}

} // namespace vellomar
