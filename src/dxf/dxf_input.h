#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// The drawing, read forward line by line without its line ends (CR LF or LF). It never rewinds.
//
// Every odd-numbered line of a DXF file is a group-code line. Programs that write the codes
// without right-alignment ("0", "10") or with extra blanks ("  70") are read as if they had
// written the aligned codes ("  0", " 10", " 70"); value lines are never touched. A DOS
// end-of-file byte ends the input. Binary DXF and files that are not DXF at all are refused when
// opened, and a line holding a NUL byte is refused when read.
class DxfInput {
public:
    explicit DxfInput(std::string path);
    ~DxfInput();
    DxfInput(const DxfInput&) = delete;
    DxfInput& operator=(const DxfInput&) = delete;

    // The next line, valid until the next call. Reading past the end is an InputPastEnd error.
    std::string_view readLine() {
        const char* start = buffer_.data() + begin_;
        const char* stop = buffer_.data() + end_;
        const char* p = findLineEnd(start, stop);
        if (p == stop) return readLineAfterRefill();
        size_t length = static_cast<size_t>(p - start);
        begin_ += length + 1;
        consumed_ += length + 1;
        if (length > 0 && start[length - 1] == '\r') --length;
        return finishLine(std::string_view(start, length));
    }

    // Reads lines as readLine does up to and including the next "  0" code line, and writes them
    // into record from `used` on, each followed by `separator`; record's size is its room and
    // grows as needed. The characters of record now in use.
    size_t readItemLines(std::string& record, size_t used, char separator);

    // Number (from 1) of the line that readLine returned last; 0 before the first.
    long lineNumber() const { return lineNumber_; }
    // Name of the section the input stands in ("BLOCKS", "ENTITIES", ...), from the last
    // "  0"/"SECTION"/"  2"/name run read; empty before the first section and after "ENDSEC".
    const std::string& currentSection() const { return section_; }

    uint64_t bytesRead() const { return consumed_; }
    uint64_t totalBytes() const { return size_; }
    const std::string& path() const { return path_; }

private:
    // The first '\n' in [p, stop), or stop. Lines are short, so eight bytes are tested at a time
    // without a library call: a word's lowest byte equal to '\n' is found exactly by the zero-byte
    // test (it may flag bytes above a true match, never below).
    static const char* findLineEnd(const char* p, const char* stop) {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
            while (stop - p >= 8) {
                uint64_t word;
                std::memcpy(&word, p, 8);
                uint64_t x = word ^ (kOnes * '\n');
                uint64_t found = (x - kOnes) & ~x & kHighs;
                if (found) return p + (__builtin_ctzll(found) >> 3);
                p += 8;
            }
        }
        while (p != stop && *p != '\n') ++p;
        return p;
    }
    std::string_view readLineAfterRefill();
    std::string_view finishLine(std::string_view line) {
        ++lineNumber_;
        bool codeLine = lineNumber_ & 1;
        if (codeLine && !(line.size() == 3 && line[2] >= '0' && line[2] <= '9' && line[0] != '\t' && line[1] != '\t'))
            line = alignCode(line);
        if (sectionStep_ != 0 || (codeLine && line == "  0")) trackSection(line);
        return line;
    }
    bool fill();
    void checkStart();
    std::string_view alignCode(std::string_view line);
    void trackSection(std::string_view line);

    std::string path_;
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t consumed_ = 0;
    std::vector<char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    bool started_ = false;
    long lineNumber_ = 0;
    char codeScratch_[8] = {};
    std::string section_;
    int sectionStep_ = 0;
};

} // namespace vellomar
