#include "dxf/dxf_input.h"
#include "dxf/entity_reader.h"
#include "dxf/group_value.h"
#include "foundation/errors.h"
#include "support/recording_host.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellomar {
namespace {

using testing::RecordingHost;
using testing::TempDir;
using testing::writeFile;

// Records as the tests write them: lines joined by "|" instead of the separator.
std::string visible(std::string_view record) {
    std::string out(record);
    for (char& c : out)
        if (c == kSeparator) c = '|';
    return out;
}

std::string recordOf(std::string_view lines) {
    std::string out(lines);
    for (char& c : out)
        if (c == '|') c = kSeparator;
    return out;
}

struct Reading {
    TempDir dir;
    RecordingHost host;
    int spinner = 0;

    std::vector<std::string> records(std::string_view dxf, int count) {
        std::string path = dir.file("d.dxf");
        writeFile(path, dxf);
        DxfInput input(path);
        EntityReader reader(input, host, spinner);
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(visible(reader.readEntity()));
        return out;
    }
};

TEST(EntityReader, CutsItemsIntoRecordsThatEndWithTheNextZeroLine) {
    Reading r;
    auto records = r.records("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n3DFACE\r\n  8\r\nWALL\r\n 10\r\n\r\n"
                             "  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
                             3);
    EXPECT_EQ(records[0], "  0|  0|");              // the position was not after a "  0" line
    EXPECT_EQ(records[1], "  0|SECTION|  2|ENTITIES|  0|");
    EXPECT_EQ(records[2], "  0|3DFACE|  8|WALL| 10||  0|"); // an empty value stays an empty line
}

TEST(EntityReader, ReadsLfAndCrLfAlikeAndAlignsCodeLines) {
    const char* aligned = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n3DFACE\r\n  8\r\nA 1 \r\n 70\r\n  1\r\n  0\r\nENDSEC\r\n";
    // The same drawing as LightWave or AC3D write it, with LF only, unaligned codes, a code in
    // four characters and a value line with blanks that must stay as they are.
    const char* loose = "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nA 1 \n  70\n  1\n0\nENDSEC\n";
    Reading a, b;
    EXPECT_EQ(a.records(aligned, 3), b.records(loose, 3));
    EXPECT_EQ(b.records(loose, 3)[2], "  0|3DFACE|  8|A 1 | 70|  1|  0|");
}

TEST(EntityReader, TurnsTheSpinnerOncePerRecord) {
    Reading r;
    r.records("0\nA\n0\nB\n0\nC\n0\nD\n0\nE\n0\nF\n", 5);
    std::vector<std::string> expected{"Parsing Entity -", "Parsing Entity \\", "Parsing Entity |", "Parsing Entity /",
                                      "Parsing Entity -"};
    EXPECT_EQ(r.host.statuses, expected);
    EXPECT_EQ(r.spinner, 1);
}

TEST(EntityReader, TruncatedDrawingIsInputPastEnd) {
    Reading r;
    try {
        r.records("  0\nSECTION\n  2\nENTITIES\n  0\n3DFACE\n  8\nWALL\n", 3);
        FAIL();
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::InputPastEnd);
        EXPECT_NE(std::string(error.what()).find("after line 8"), std::string::npos) << error.what();
    }
}

TEST(EntityReader, ADosEndOfFileByteEndsTheInput) {
    Reading r;
    auto records = r.records("  0\r\nEOF\r\n\x1a", 1);
    EXPECT_EQ(records[0], "  0|  0|");
    Reading past;
    EXPECT_THROW(past.records("  0\r\nA\r\n\x1a  0\r\n", 2), ConversionError);
}

// Records are copied straight from the read buffer where they can be: records, line numbers,
// bytes read and section must come out as reading line by line gives them, across buffer
// refills, CR LF and LF, unaligned codes, lines of every length and records longer than the
// reader's first room.
TEST(EntityReader, RecordsHoldTheLinesThatReadingOneByOneGives) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    int records = 2; // the lines before the first "  0" line, then the section header
    for (int i = 0; text.size() < 2500000; ++i, ++records) {
        text += "  0\r\n3DFACE\r\n  8\r\nL" + std::to_string(i % 7) + "\r\n 10\r\n" + std::string(i % 23, 'x') + "\n";
        if (i % 50 == 0) text += "8\n" + std::string(5000, 'y') + "\n 70 \n1\n";
        if (i % 101 == 0) {
            text += "  0\nENDSEC\n0\nSECTION\n  2\nBLOCKS\n";
            records += 2;
        }
    }
    text += "  0\nEOF\n";
    Reading r;
    std::string path = r.dir.file("d.dxf");
    writeFile(path, text);
    DxfInput byRecord(path), byLine(path);
    EntityReader reader(byRecord, r.host, r.spinner);
    for (int i = 0; i < records; ++i) {
        std::string expected = "  0|";
        for (std::string_view line = ""; line != "  0";) {
            line = byLine.readLine();
            expected += std::string(line) + "|";
        }
        ASSERT_EQ(visible(reader.readEntity()), expected) << "record " << i;
        ASSERT_EQ(byRecord.lineNumber(), byLine.lineNumber()) << "record " << i;
        ASSERT_EQ(byRecord.bytesRead(), byLine.bytesRead()) << "record " << i;
        ASSERT_EQ(byRecord.currentSection(), byLine.currentSection()) << "record " << i;
    }
    EXPECT_THROW(reader.readEntity(), ConversionError); // no "  0" line follows "EOF"
    EXPECT_EQ(byRecord.lineNumber(), byLine.lineNumber() + 1);
}

TEST(DxfInput, RefusesWhatIsNoAsciiDxf) {
    TempDir dir;
    struct Case {
        std::string content;
        const char* message;
    } cases[] = {
        {std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x01", 24), "is a binary DXF file; save the drawing as ASCII DXF"},
        {"<html>hello</html>\n", "is not an ASCII DXF file"},
        {"", "is not an ASCII DXF file"},
        {std::string("  0\nSECTION\n  2\nENT\0ITIES\n", 25), "holds NUL bytes"},
    };
    for (const Case& c : cases) {
        std::string path = dir.file("x.dxf");
        writeFile(path, c.content);
        try {
            DxfInput input(path);
            for (int i = 0; i < 10; ++i) input.readLine();
            ADD_FAILURE() << c.message;
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::BadInput) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    try {
        DxfInput input(dir.file("missing.dxf"));
        FAIL();
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileError);
        EXPECT_NE(std::string(error.what()).find("missing.dxf: No such file or directory"), std::string::npos);
    }
}

// Line ends are found eight bytes at a time: lines of every length at every alignment, and across
// the end of the data, come back whole.
TEST(DxfInput, ReturnsLinesOfEveryLengthAtEveryAlignment) {
    TempDir dir;
    std::string text;
    std::vector<std::string> expected;
    for (int round = 0; round < 40; ++round)
        for (int length = 0; length < 20; ++length) {
            std::string value(static_cast<size_t>(length), static_cast<char>('a' + length));
            expected.push_back("  0");
            expected.push_back(value);
            text += "  0\n" + value + (length % 3 == 0 ? "\r\n" : "\n");
        }
    text += "  0\nEOF"; // the last line has no line end
    expected.push_back("  0");
    expected.push_back("EOF");
    std::string path = dir.file("lines.dxf");
    writeFile(path, text);
    DxfInput input(path);
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(input.readLine(), expected[i]) << "line " << i + 1;
    EXPECT_THROW(input.readLine(), ConversionError);
}

TEST(DxfInput, TracksTheSectionItStandsIn) {
    TempDir dir;
    std::string path = dir.file("s.dxf");
    writeFile(path, "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
    DxfInput input(path);
    std::vector<std::string> sections;
    for (int i = 0; i < 10; ++i) {
        input.readLine();
        sections.push_back(input.currentSection());
    }
    std::vector<std::string> expected{"", "", "", "BLOCKS", "BLOCKS", "", "", "", "", "ENTITIES"};
    EXPECT_EQ(sections, expected);
    EXPECT_EQ(input.lineNumber(), 10);
}

TEST(GetGroupValue, FindsTheFirstPaddedCodeFollowedByASeparator) {
    std::string record = recordOf("  0|3DFACE|  8|WALL 10| 10|1.5| 10|9|110|7|  0|");
    struct Case {
        const char* code;
        const char* value;
    } cases[] = {
        {"0", "3DFACE"},
        {"8", "WALL 10"},
        {"10", " 10"},  // the layer name ends in " 10": the search is not tied to line starts
        {"110", "7"},
        {"20", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(getGroupValue(c.code, record), c.value) << c.code;
    EXPECT_EQ(getGroupValue("8", ""), "");
    std::string plain = recordOf("  0|POINT| 10|1.5|  0|");
    EXPECT_EQ(getGroupValue("10", plain), "1.5");
}

} // namespace
} // namespace vellomar
