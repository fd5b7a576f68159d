#include "dxf/text_item_reader.h"

#include "foundation/errors.h"
#include "foundation/plain_text.h"

#include <algorithm>

namespace vellomar {
namespace {

constexpr size_t kChunk = 1 << 20;
// Group values are at most a few thousand characters; a longer "line" means the file is no DXF.
constexpr size_t kMaxLine = 1 << 20;
constexpr char kDosEof = '\x1a';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A code line in any other form than right-aligned to three characters: blanks and tabs around
// an integer.
bool readLooseCode(std::string_view line, int& code) {
    std::string_view text = trimmed(line);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    code = negative ? -value : value;
    return true;
}

// The code on the line [p, end), its CR included: nearly always three characters, a right-aligned
// number.
inline bool readCode(const char* p, const char* end, int& code) {
    size_t n = static_cast<size_t>(end - p);
    if (n > 0 && p[n - 1] == '\r') --n;
    if (n == 3) {
        const unsigned c = static_cast<unsigned char>(p[2]) - '0';
        const unsigned b = static_cast<unsigned char>(p[1]) - '0';
        const unsigned a = static_cast<unsigned char>(p[0]) - '0';
        if (c <= 9) {
            if (p[0] == ' ' && p[1] == ' ') {
                code = static_cast<int>(c);
                return true;
            }
            if (p[0] == ' ' && b <= 9) {
                code = static_cast<int>(b * 10 + c);
                return true;
            }
            if (a <= 9 && b <= 9) {
                code = static_cast<int>(a * 100 + b * 10 + c);
                return true;
            }
        }
    } else if (n == 4) { // the extended-data codes, 1000 and up
        unsigned value = 0;
        bool digits = true;
        for (int i = 0; i < 4; ++i) {
            const unsigned d = static_cast<unsigned char>(p[i]) - '0';
            digits = digits && d <= 9;
            value = value * 10 + d;
        }
        if (digits) {
            code = static_cast<int>(value);
            return true;
        }
    }
    return readLooseCode(std::string_view(p, n), code);
}

} // namespace

TextItemReader::TextItemReader(DxfFile& file, std::string_view head) : file_(file) {
    buffer_.resize(std::max(kChunk, head.size() + 1));
    std::memcpy(buffer_.data(), head.data(), head.size());
    if (head.substr(0, 3) == "\xEF\xBB\xBF") begin_ = 3; // a UTF-8 byte order mark
    takeIn(0, head.size());
    checkFirstLine();
}

void TextItemReader::checkFirstLine() {
    std::string_view head(buffer_.data() + begin_, end_ - begin_);
    std::string_view first = head.substr(0, head.find('\n'));
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    first = trimmed(first);
    bool code = !first.empty() && first.size() <= 6;
    for (char c : first) code = code && (isDigit(c) || c == '-');
    if (!code)
        throw ConversionError(ErrorKind::BadInput,
                              file_.path() + " is not a DXF file: it begins neither with a group code, as an ASCII DXF "
                                             "file does, nor as a binary DXF file does");
}

// Takes `count` bytes just read at `from` into the unread part, up to a DOS end-of-file byte.
void TextItemReader::takeIn(size_t from, size_t count) {
    const char* fresh = buffer_.data() + from;
    if (const void* nul = std::memchr(fresh, '\0', count)) {
        // The line of the NUL: the lines before the unread part, and those up to the NUL.
        const char* unread = buffer_.data() + begin_;
        long line = lineNumber_ + 1 + std::count(unread, static_cast<const char*>(nul), '\n');
        throw ConversionError(ErrorKind::BadInput, "line " + std::to_string(line) + " of " + file_.path() +
                                                       " holds a NUL byte, which no ASCII DXF file has, and the file "
                                                       "does not begin as a binary DXF file does: it is no DXF file, "
                                                       "or a damaged one");
    }
    if (const void* dosEof = std::memchr(fresh, kDosEof, count)) {
        count = static_cast<size_t>(static_cast<const char*>(dosEof) - fresh);
        eof_ = true;
    }
    end_ = from + count;
}

bool TextItemReader::fill(std::vector<Group>& groups) {
    if (eof_) {
        // A last line without a line end still counts: it gets one, once.
        if (end_ > begin_ && buffer_[end_ - 1] != '\n') {
            buffer_[end_++] = '\n'; // reads always leave room for it
            return true;
        }
        return false;
    }
    const auto from = reinterpret_cast<uintptr_t>(buffer_.data());
    const size_t shift = itemStart_;
    const size_t oldEnd = end_;
    if (shift > 0) {
        std::memmove(buffer_.data(), buffer_.data() + shift, end_ - shift);
        bufferOffset_ += shift;
        begin_ -= shift;
        end_ -= shift;
        itemStart_ = 0;
    }
    if (end_ + 1 >= buffer_.size()) {
        if (end_ - begin_ > 2 * kMaxLine)
            throw ConversionError(ErrorKind::BadInput, "line " + std::to_string(lineNumber_ + 1) + " of " +
                                                           file_.path() + " is too long for a DXF file");
        buffer_.resize(2 * buffer_.size());
    }
    moveViews(groups, from + shift, oldEnd - shift, buffer_.data());
    size_t n = file_.read(buffer_.data() + end_, buffer_.size() - end_ - 1);
    if (n == 0) {
        eof_ = true;
        return fill(groups);
    }
    takeIn(end_, n);
    return true;
}

void TextItemReader::throwBadCode(const char* line, const char* end) const {
    std::string_view text(line, static_cast<size_t>(end - line));
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    constexpr size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    throw ConversionError(ErrorKind::BadInput, "line " + std::to_string(lineNumber_ + 1) + " of " + file_.path() +
                                                   " should hold a group code but holds \"" + shown + "\"");
}

void TextItemReader::readItem(Record& item) {
    std::vector<Group>& groups = item.mutableGroups();
    groups.clear();
    itemStart_ = begin_;
    item.setLine(lineNumber_ + 2);
    for (;;) {
        const char* const base = buffer_.data();
        const char* const stop = base + end_;
        const char* p = base + begin_;
        long lines = lineNumber_;
        // The groups whose two lines are in the buffer, with the position in locals.
        for (;;) {
            // Code lines are nearly always three characters: their end is then known without a search.
            const char* codeEnd = stop - p > 4 && p[3] == '\r' && p[4] == '\n' ? p + 4 : findLineEnd(p, stop);
            if (codeEnd == stop) break;
            const char* valueEnd = findLineEnd(codeEnd + 1, stop);
            if (valueEnd == stop) break;
            int code;
            if (!readCode(p, codeEnd, code)) {
                begin_ = static_cast<size_t>(p - base);
                lineNumber_ = lines;
                throwBadCode(p, codeEnd);
            }
            if (code == 0 && !groups.empty()) {
                begin_ = static_cast<size_t>(p - base);
                lineNumber_ = lines;
                return;
            }
            const char* value = codeEnd + 1;
            size_t length = static_cast<size_t>(valueEnd - value);
            if (length > 0 && value[length - 1] == '\r') --length;
            groups.push_back({code, std::string_view(value, length)});
            lines += 2;
            p = valueEnd + 1;
        }
        begin_ = static_cast<size_t>(p - base);
        lineNumber_ = lines;
        if (fill(groups)) continue;
        // Only the end-of-file item may end the drawing: any other item may be cut off.
        if (begin_ == end_ && !groups.empty() && groups.front().value == "EOF") return;
        ConversionError error(ErrorKind::InputPastEnd, "the drawing ends before its last section is complete");
        error.endedAt("after line " + std::to_string(lineNumber_ + (begin_ < end_)) + " of " + file_.path());
        throw error;
    }
}

} // namespace vellomar
