/*
 * Turns an ASCII DXF file into lines through one sliding buffer, in which [begin_, end_) holds the
 * bytes read from the file but not yet handed out. The constructor fills it once and checks how
 * the drawing starts; later, readLine takes lines from it and goes through readLineAfterRefill to
 * fill when no line end is left. The parity of lineNumber_ separates code lines from value lines,
 * so a line must be counted exactly once whichever path takes it. readItemLines gathers the lines
 * of an item, copying plain ones itself and leaving the rest to readLine.
 */
#include "dxf/dxf_input.h"

#include "shell/errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomar {
namespace {

constexpr size_t kChunk = 1 << 20;
// Group values are at most a few thousand characters; a longer "line" means the file is no DXF.
constexpr size_t kMaxLine = 1 << 20;
constexpr char kDosEof = '\x1a';

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Copies n characters; lines are mostly shorter than 17, and two overlapping fixed-size moves
// copy those without a library call.
void copyLine(char* to, const char* from, size_t n) {
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        // For n = 11 this copies bytes 0 to 7 and then 3 to 10; bytes 3 to 7 are written twice
        // with the same values.
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        // The indexes are 0, 1, 2 for n = 3, then 0, 1, 1 for n = 2, and 0 three times for n = 1.
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

} // namespace

DxfInput::DxfInput(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throwFileError("open", path_, errno);
    struct stat info {};
    // A failed fstat does not stop the reading: size_ stays 0, and totalBytes then gives 0.
    if (::fstat(fd_, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            throwFileError("read", path_, EISDIR);
        }
        size_ = static_cast<uint64_t>(info.st_size);
    }
    buffer_.resize(kChunk);
    checkStart();
}

DxfInput::~DxfInput() {
    if (fd_ >= 0) ::close(fd_);
}

void DxfInput::checkStart() {
    fill();
    std::string_view head(buffer_.data() + begin_, end_ - begin_);
    if (head.substr(0, 18) == "AutoCAD Binary DXF")
        throw ConversionError(ErrorKind::BadInput,
                              path_ + " is a binary DXF file; save the drawing as ASCII DXF and convert that");
    // Left in place, the mark would make the first line fail the digit test below.
    if (head.substr(0, 3) == "\xEF\xBB\xBF") begin_ += 3; // a UTF-8 byte order mark
    head = std::string_view(buffer_.data() + begin_, end_ - begin_);
    std::string_view first = head.substr(0, head.find('\n'));
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    while (!first.empty() && isBlank(first.front())) first.remove_prefix(1);
    while (!first.empty() && isBlank(first.back())) first.remove_suffix(1);
    bool code = !first.empty() && first.size() <= 6;
    for (char c : first) code = code && (isDigit(c) || c == '-');
    if (std::memchr(head.data(), '\0', head.size()))
        throw ConversionError(ErrorKind::BadInput, path_ + " holds NUL bytes: it is not an ASCII DXF file");
    if (!code)
        throw ConversionError(ErrorKind::BadInput,
                              path_ + " is not an ASCII DXF file: its first line is not a group code");
    // Until this is set, fill lets NUL bytes pass, so that a binary DXF gets its own message
    // above. Later chunks are tested in fill.
    started_ = true;
}

// Returns false once the input has ended. Unread bytes move to the front and the buffer may be
// reallocated, so a view into it must not be used after this call.
bool DxfInput::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        // The buffer grows from 1 MiB to 2 MiB and no further; an unfinished line that fills all
        // of it is refused, which bounds the memory a file without line ends can take.
        if (buffer_.size() >= kMaxLine + kChunk)
            throw ConversionError(ErrorKind::BadInput, "line " + std::to_string(lineNumber_ + 1) + " of " + path_ +
                                                           " is too long for a DXF file");
        buffer_.resize(buffer_.size() + kChunk);
    }
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError("read", path_, errno);
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        if (started_ && std::memchr(buffer_.data() + end_, '\0', static_cast<size_t>(n)))
            throw ConversionError(ErrorKind::BadInput, path_ + " holds NUL bytes near line " +
                                                           std::to_string(lineNumber_ + 1) + ": it is not an ASCII DXF file");
        // The end byte and what follows it are dropped. The result is true even if nothing came
        // before it; eof_ makes the next call return false.
        if (const void* dosEof = std::memchr(buffer_.data() + end_, kDosEof, static_cast<size_t>(n))) {
            end_ = static_cast<size_t>(static_cast<const char*>(dosEof) - buffer_.data());
            eof_ = true;
            return true;
        }
        end_ += static_cast<size_t>(n);
        return true;
    }
}

std::string_view DxfInput::readLineAfterRefill() {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const void* nl = std::memchr(start, '\n', end_ - begin_);
        size_t length;
        size_t advance;
        if (nl) {
            length = static_cast<size_t>(static_cast<const char*>(nl) - start);
            advance = length + 1;
        } else if (fill()) {
            continue;
        } else if (begin_ < end_) {
            length = end_ - begin_; // a last line without a line end
            advance = length;
        } else {
            throw ConversionError(ErrorKind::InputPastEnd,
                                  "the drawing ends before its last section is complete (after line " +
                                      std::to_string(lineNumber_) + " of " + path_ + ")");
        }
        // consumed_ takes in the line end too, so it moves on before a '\r' is cut off.
        begin_ += advance;
        consumed_ += advance;
        if (length > 0 && start[length - 1] == '\r') --length;
        return finishLine(std::string_view(start, length));
    }
}

size_t DxfInput::readItemLines(std::string& record, size_t used, char separator) {
    for (;;) {
        // The lines that readLine would return as they stand are copied straight from the buffer,
        // with the position kept in locals: code lines already aligned, other than "  0", while
        // no section header is being followed. Any other line is read by readLine below.
        if (sectionStep_ == 0) {
            const char* start = buffer_.data() + begin_;
            const char* p = start;
            const char* stop = buffer_.data() + end_;
            const char* const limit = buffer_.data() + buffer_.size(); // readable, if past the data
            char* out = record.data();
            const size_t room = record.size();
            long lineNumber = lineNumber_;
            for (;;) {
                const char* end = findLineEnd(p, stop);
                // An unfinished line is left to readLine, which can refill the buffer.
                if (end == stop) break;
                size_t length = static_cast<size_t>(end - p);
                if (length > 0 && p[length - 1] == '\r') --length;
                if (!(lineNumber & 1)) { // the next line is a code line
                    if (!(length == 3 && p[2] >= '0' && p[2] <= '9' && p[0] != '\t' && p[1] != '\t')) break;
                    if (p[0] == ' ' && p[1] == ' ' && p[2] == '0') break;
                }
                // The 17 is the 16 bytes moved plus a separator, which a 16-character line puts at
                // used + 16.
                if (length <= 16 && p + 16 <= limit && used + 17 <= room) {
                    std::memcpy(out + used, p, 16); // one fixed-size move; what follows the line is written over
                } else {
                    if (used + length + 1 > room) break;
                    copyLine(out + used, p, length);
                }
                out[used + length] = separator;
                used += length + 1;
                ++lineNumber;
                p = end + 1;
            }
            // readLine works on the members, so the locals must be written back before it is
            // called.
            begin_ += static_cast<size_t>(p - start);
            consumed_ += static_cast<size_t>(p - start);
            lineNumber_ = lineNumber;
        }
        std::string_view line = readLine();
        // With used = 4090, a 10-character line and a room of 4096, 4101 are needed and the size
        // becomes 8202. Growing may move the record, which is why the copying loop takes out and
        // room anew on each round.
        if (used + line.size() + 1 > record.size()) record.resize(2 * (used + line.size() + 1));
        std::memcpy(record.data() + used, line.data(), line.size());
        record[used + line.size()] = separator;
        used += line.size() + 1;
        if (line == "  0") return used;
    }
}

std::string_view DxfInput::alignCode(std::string_view line) {
    if (line.size() == 3 && line[0] != '\t' && isDigit(line[2])) return line; // the usual case
    std::string_view code = line;
    while (!code.empty() && isBlank(code.front())) code.remove_prefix(1);
    while (!code.empty() && isBlank(code.back())) code.remove_suffix(1);
    if (code.empty() || code.size() > 6) return line;
    // A minus counts only in front of something: "-5" passes, while "-" and "5-" are returned as
    // they stood.
    for (size_t i = 0; i < code.size(); ++i)
        if (!isDigit(code[i]) && !(i == 0 && code[i] == '-' && code.size() > 1)) return line;
    // "0" gets two blanks, "70" one and "1071" none. With at most six characters let through
    // above, the result fits codeScratch_.
    size_t pad = code.size() < 3 ? 3 - code.size() : 0;
    std::memset(codeScratch_, ' ', pad);
    std::memcpy(codeScratch_ + pad, code.data(), code.size());
    return std::string_view(codeScratch_, pad + code.size());
}

// For "  0", "SECTION", "  2", "ENTITIES" the step goes 1, 2, 3 and back to 0, with the name
// stored. readItemLines copies lines directly only at step 0, so that no line of such a run
// bypasses this method.
void DxfInput::trackSection(std::string_view line) {
    // Steps: 1 after a "  0" code line, 2 after "SECTION", 3 after its "  2" code line.
    switch (sectionStep_) {
    case 1:
        sectionStep_ = 0;
        if (line == "SECTION") sectionStep_ = 2;
        else if (line == "ENDSEC") section_.clear();
        return;
    case 2: sectionStep_ = line == "  2" ? 3 : 0; return;
    case 3:
        section_.assign(line);
        sectionStep_ = 0;
        return;
    default: sectionStep_ = 1; // called for a "  0" code line
    }
}

} // namespace vellomar
