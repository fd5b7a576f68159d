#include "dxf/binary_drawing.h"
#include "dxf/record_reader.h"
#include "dxf/visible_record.h"
#include "support/expect_failure.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomar::testing {
namespace {

using Codes = BinaryDrawing::Codes;

std::vector<std::string> recordsOf(const std::string& drawing, int count) {
    RecordReader reader("x.dxf", drawing);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(visible(reader.next()));
    return out;
}

std::string shortest(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// One drawing with a group of every kind of value: texts and handles, doubles, integers of 16,
// 32 and 64 bits, a boolean, binary chunks, and the program's extended data.
BinaryDrawing everyKindOfValue(Codes codes) {
    BinaryDrawing drawing(codes);
    drawing.text(0, "SECTION").text(2, "ENTITIES");
    drawing.text(0, "3DFACE").text(5, "1F").text(330, "1A").text(100, "AcDbEntity").text(8, " LEVEL 10 ");
    drawing.text(1, "").real(10, 1.5).real(20, -0.25).real(30, 100).real(11, 0.1).real(21, 1.0 / 3).real(31, 1e-5);
    drawing.real(12, -0.0).real(22, 123456.7).real(32, 1e22).real(13, 2.5e-300).real(50, 0.0001);
    drawing.int16(70, -3).int16(62, 256).int32(90, 123456789).int32(420, 0xFF8000).int64(160, -1234567890123);
    drawing.boolean(290, 1).chunk(310, std::string("\x00\xff\x7a", 3)).chunk(311, "");
    drawing.text(1001, "RAYXDATA001").text(1002, "{").text(1000, "sphere").real(1040, 2.5).int16(1070, 7);
    drawing.int32(1071, -70000).real(1010, -2).chunk(1004, "\x12\x34").text(1005, "2B").text(1002, "}");
    drawing.text(0, "ENDSEC").text(0, "EOF");
    return drawing;
}

// The same drawing in ASCII, each number in its shortest text (0.0001 is "1e-04").
constexpr const char* kEveryKindInAscii =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\n3DFACE\n  5\n1F\n330\n1A\n100\nAcDbEntity\n  8\n LEVEL 10 \n"
    "  1\n\n 10\n1.5\n 20\n-0.25\n 30\n100\n 11\n0.1\n 21\n0.3333333333333333\n 31\n1e-05\n"
    " 12\n-0\n 22\n123456.7\n 32\n1e+22\n 13\n2.5e-300\n 50\n1e-04\n"
    " 70\n-3\n 62\n256\n 90\n123456789\n420\n16744448\n160\n-1234567890123\n"
    "290\n1\n310\n00FF7A\n311\n\n"
    "1001\nRAYXDATA001\n1002\n{\n1000\nsphere\n1040\n2.5\n1070\n7\n"
    "1071\n-70000\n1010\n-2\n1004\n1234\n1005\n2B\n1002\n}\n"
    "  0\nENDSEC\n  0\nEOF\n";

TEST(BinaryItemReader, YieldsTheRecordsOfTheAsciiForm) {
    std::vector<std::string> ascii = recordsOf(kEveryKindInAscii, 4);
    EXPECT_EQ(ascii[1].substr(0, 20), "0=3DFACE|5=1F|330=1A");
    for (Codes codes : {Codes::TwoBytes, Codes::OneByte})
        EXPECT_EQ(recordsOf(everyKindOfValue(codes).bytes(), 4), ascii)
            << (codes == Codes::OneByte ? "one-byte codes" : "two-byte codes");
}

// A binary drawing has no lines: its items are placed by the byte offset of their code-0 group.
TEST(BinaryItemReader, PlacesEveryItemAtItsByteOffset) {
    for (Codes codes : {Codes::TwoBytes, Codes::OneByte}) {
        BinaryDrawing drawing(codes);
        std::vector<size_t> offsets;
        for (const char* type : {"SECTION", "POINT", "ENDSEC", "EOF"}) {
            offsets.push_back(drawing.offset());
            drawing.text(0, type);
            if (std::string_view(type) == "POINT") drawing.text(8, "0").real(10, 1).text(1001, "APP");
        }
        RecordReader reader("x.dxf", drawing.bytes());
        for (size_t offset : offsets) {
            const Record& record = reader.next();
            EXPECT_EQ(record.place().text(), "byte " + std::to_string(offset)) << record.type();
            EXPECT_EQ(record.line(), 0);
        }
        EXPECT_EQ(offsets.front(), 22u); // just after the sentinel
        EXPECT_EQ(reader.bytesRead(), drawing.bytes().size());
    }
}

// Values are views into the read buffer or into the item's side buffer of numbers: both must come
// out whole across refills of the buffer, items larger than its first room and a side buffer
// that grows.
TEST(BinaryItemReader, RecordsStayWholeAcrossRefillsOfTheBuffer) {
    for (Codes codes : {Codes::TwoBytes, Codes::OneByte}) {
        BinaryDrawing drawing(codes);
        drawing.text(0, "SECTION").text(2, "ENTITIES");
        std::vector<std::string> expected{"0=SECTION|2=ENTITIES"};
        for (int i = 0; drawing.offset() < 2500000; ++i) {
            std::string layer = "L" + std::string(static_cast<size_t>(i % 23), 'x');
            drawing.text(0, "3DFACE").text(8, layer).real(10, i * 0.25).int16(70, static_cast<int16_t>(i % 700));
            std::string record = "0=3DFACE|8=" + layer + "|10=" + shortest(i * 0.25) + "|70=" + std::to_string(i % 700);
            if (i % 997 == 0) { // larger than the reader's first room, and thousands of numbers
                for (int k = 0; k < 70000; ++k) drawing.text(1000, "item" + std::to_string(k)).real(1040, k);
                for (int k = 0; k < 70000; ++k) record += "|1000=item" + std::to_string(k) + "|1040=" + shortest(k);
            }
            expected.push_back(record);
        }
        drawing.text(0, "EOF");
        expected.push_back("0=EOF");
        TempDir dir;
        writeFile(dir.file("d.dxf"), drawing.bytes());
        RecordReader reader(dir.file("d.dxf"));
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(visible(reader.next()), expected[i]) << "record " << i;
        EXPECT_EQ(reader.bytesRead(), drawing.bytes().size());
        EXPECT_EQ(reader.totalBytes(), drawing.bytes().size());
    }
}

// Writes bytes into a pipe from a thread of its own: the first `head` bytes at once, then pieces of
// 1 to 7 bytes, each only once the reader has taken the last, so that each read gets one piece.
class TrickleWriter {
public:
    TrickleWriter(const std::string& fifo, const std::string& bytes, size_t head)
        : thread_([this, fifo, &bytes, head] {
              sigset_t pipe;
              sigemptyset(&pipe);
              sigaddset(&pipe, SIGPIPE);
              pthread_sigmask(SIG_BLOCK, &pipe, nullptr); // a reader that stops early makes writes fail
              int fd = ::open(fifo.c_str(), O_WRONLY);
              size_t at = 0;
              for (size_t piece = 0; at < bytes.size() && !stop_; ++piece) {
                  int waiting = 0;
                  while (at >= head && !stop_ && ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0)
                      std::this_thread::yield();
                  const size_t size = std::min(bytes.size() - at, at < head ? head : 1 + piece % 7);
                  const ssize_t written = ::write(fd, bytes.data() + at, size);
                  if (written <= 0) break;
                  at += static_cast<size_t>(written);
              }
              ::close(fd);
          }) {}
    ~TrickleWriter() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// A drawing that comes through a pipe a few bytes at a time, as from a slow network drive: the
// reads cut every kind of group at every place, and each cut must leave the groups whole.
TEST(BinaryItemReader, ReadsADrawingThatArrivesAFewBytesAtATime) {
    for (Codes codes : {Codes::TwoBytes, Codes::OneByte}) {
        // The reader takes in the first 64 KiB of a drawing at once: an item as long as that comes first.
        BinaryDrawing drawing(codes);
        drawing.text(0, "SECTION").text(2, "HEADER").text(9, "$PAD").text(1, std::string(70000, 'p'));
        std::string ascii = "  0\nSECTION\n  2\nHEADER\n  9\n$PAD\n  1\n" + std::string(70000, 'p') + "\n";
        const size_t head = drawing.offset();
        const std::string faces = everyKindOfValue(codes).bytes().substr(22); // its groups, then "0 EOF"
        const std::string eof = BinaryDrawing(codes).text(0, "EOF").bytes().substr(22);
        const std::string asciiFaces = kEveryKindInAscii;
        constexpr int kRounds = 12;
        for (int i = 0; i < kRounds; ++i) {
            drawing.raw(faces.substr(0, faces.size() - eof.size()));
            ascii += asciiFaces.substr(0, asciiFaces.size() - std::string_view("  0\nEOF\n").size());
        }
        drawing.raw(eof);
        ascii += "  0\nEOF\n";
        const int items = 1 + kRounds * 3 + 1; // HEADER; SECTION, 3DFACE and ENDSEC in every round; EOF

        TempDir dir;
        const std::string fifo = dir.file("d.dxf");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::vector<std::string> read;
        {
            TrickleWriter writer(fifo, drawing.bytes(), head);
            RecordReader reader(fifo);
            for (int i = 0; i < items; ++i) read.push_back(visible(reader.next()));
        }
        EXPECT_EQ(read, recordsOf(ascii, items)) << (codes == Codes::OneByte ? "one-byte codes" : "two-byte codes");
    }
}

// A drawing cut off anywhere is "Input past end of file", naming where the bytes ran out (the
// start of the group they leave unfinished) and the last item read whole.
TEST(BinaryItemReader, ADrawingCutOffNamesWhereAndTheLastCompleteItem) {
    BinaryDrawing head;
    head.text(0, "SECTION").text(2, "ENTITIES").text(0, "3DFACE").text(8, "WALL");
    const size_t group = head.offset();
    const std::string cut = "Input past end of file: the drawing ends before its last section is complete (at byte " +
                            std::to_string(group) + " of x.dxf, after the SECTION at byte 22)";
    BinaryDrawing r12(Codes::OneByte);
    r12.text(0, "SECTION").text(2, "ENTITIES").text(0, "3DFACE").text(8, "WALL");
    const size_t r12Group = r12.offset();
    struct Case {
        const char* name;
        std::string drawing;
        int reads;
        std::string message;
    } cases[] = {
        {"inside a double", head.bytes() + std::string("\x0a\x00\x01\x02\x03", 5), 2, cut},
        {"inside a string", head.bytes() + std::string("\x08\x00WA", 4), 2, cut},
        {"inside a two-byte code", head.bytes() + "\x0a", 2, cut},
        {"inside an integer", head.bytes() + std::string("\x46\x00\x01", 3), 2, cut},
        {"inside a binary chunk", head.bytes() + std::string("\x36\x01\x05\x01\x02", 5), 2, cut},
        {"inside the escape of a one-byte code", r12.bytes() + std::string("\xff\xe9", 2), 2,
         "Input past end of file: the drawing ends before its last section is complete (at byte " +
             std::to_string(r12Group) + " of x.dxf, after the SECTION at byte 22)"},
        {"after a whole group", head.bytes(), 2, cut},
        {"before the first item is whole", BinaryDrawing().text(0, "SECTION").bytes(), 1,
         "Input past end of file: the drawing ends before its last section is complete (at byte 32 of x.dxf, "
         "before its first item is complete)"},
        {"the sentinel alone", BinaryDrawing().bytes(), 1,
         "Input past end of file: the drawing ends before its last section is complete (at byte 22 of x.dxf, "
         "before its first item is complete)"},
        {"reading past the EOF item", BinaryDrawing(head).text(0, "EOF").bytes(), 4,
         "Input past end of file: the drawing ends before its last section is complete (at byte " +
             std::to_string(group + 6) + " of x.dxf, after the EOF at byte " + std::to_string(group) + ")"},
    };
    for (const Case& c : cases)
        expectFailure([&] { recordsOf(c.drawing, c.reads); }, failureWithMessage(c.message), c.name);
    // The item that is cut off stands after the last complete one.
    EXPECT_EQ(recordsOf(BinaryDrawing(head).text(0, "EOF").bytes(), 3)[1], "0=3DFACE|8=WALL");
}

// Bytes that cannot be groups of a binary drawing: a code of no DXF range (the length of its value
// is unknown), a chunk longer than DXF allows, a string that never ends.
TEST(BinaryItemReader, RefusesBytesThatAreNoGroups) {
    BinaryDrawing head;
    head.text(0, "SECTION").text(2, "ENTITIES").text(0, "3DFACE");
    const std::string at = std::to_string(head.offset());
    std::string endless = BinaryDrawing(head).code(1).raw(std::string(1 << 20 | 1, 'x')).bytes() + '\0';
    struct Case {
        std::string drawing;
        std::string message;
    } cases[] = {
        {BinaryDrawing(head).code(200).raw("abcd").bytes(),
         "Bad input: the group at byte " + at + " of x.dxf has the code 200, which is in no range of DXF group codes"},
        {BinaryDrawing(head).code(85).bytes(),
         "Bad input: the group at byte " + at + " of x.dxf has the code 85, which is in no range of DXF group codes"},
        {BinaryDrawing(head).code(1072).bytes(),
         "Bad input: the group at byte " + at + " of x.dxf has the code 1072, which is in no range of DXF group codes"},
        {BinaryDrawing(head).code(65535).bytes(),
         "Bad input: the group at byte " + at + " of x.dxf has the code 65535, which is in no range of DXF group codes"},
        {BinaryDrawing(head).chunk(310, std::string(200, 'c')).bytes(),
         "Bad input: the group at byte " + at +
             " of x.dxf holds a binary chunk of 200 bytes in group 310; a chunk holds at most 127"},
        {endless, "Bad input: the group at byte " + at + " of x.dxf holds a string of group 1 without its NUL in "
                                                         "1048576 bytes"},
    };
    for (const Case& c : cases)
        expectFailure([&] { recordsOf(c.drawing, 3); }, failureWithMessage(c.message), c.message);
    // A chunk of the longest length DXF allows is read.
    std::string longest = BinaryDrawing(head).chunk(310, std::string(127, '\xab')).text(0, "EOF").bytes();
    EXPECT_EQ(recordsOf(longest, 3)[1], "0=3DFACE|310=" + [] {
        std::string hex;
        for (int i = 0; i < 127; ++i) hex += "AB";
        return hex;
    }());
}

} // namespace
} // namespace vellomar::testing
