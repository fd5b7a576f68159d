#include "dxf/record_reader.h"
#include "dxf/visible_record.h"
#include "support/expect_failure.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace vellomar::testing {
namespace {

std::vector<std::string> records(std::string_view dxf, int count) {
    RecordReader reader("d.dxf", std::string(dxf));
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(visible(reader.next()));
    return out;
}

TEST(RecordReader, CutsTheDrawingIntoItemsOfCodeValuePairs) {
    auto read = records("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n3DFACE\r\n  8\r\nWALL\r\n 10\r\n\r\n"
                        "  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
                        4);
    std::vector<std::string> expected{"0=SECTION|2=ENTITIES", "0=3DFACE|8=WALL|10=", "0=ENDSEC", "0=EOF"};
    EXPECT_EQ(read, expected); // an empty value stays an empty value
}

TEST(RecordReader, ReadsLfCrLfAndCodesInAnyFormAlike) {
    const char* aligned = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n3DFACE\r\n  8\r\nA 1 \r\n 70\r\n  1\r\n"
                          "1001\r\nAPP\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    // The same drawing as LightWave or AC3D write it, with LF only, unaligned codes, codes with
    // blanks or tabs around them, and a value line with blanks that must stay as they are.
    const char* loose = "0\nSECTION\n2\nENTITIES\n \t0\n3DFACE\n8\t\nA 1 \n  70\n  1\n 1001 \nAPP\n0\nENDSEC\n0\nEOF\n";
    EXPECT_EQ(records(aligned, 3), records(loose, 3));
    EXPECT_EQ(records(loose, 3)[1], "0=3DFACE|8=A 1 |70=  1|1001=APP");
}

// A value that looks like a group code is a value: the groups are read in pairs, never searched.
TEST(RecordReader, ValuesThatLookLikeCodesStayValues) {
    RecordReader reader("d.dxf", "  0\nINSERT\n  8\nLEVEL 10\n  2\nDOOR 10\n 10\n0\n 20\n0\n  0\nEOF\n");
    const Record& record = reader.next();
    EXPECT_EQ(record.value(8), "LEVEL 10");
    EXPECT_EQ(record.value(2), "DOOR 10");
    EXPECT_EQ(record.value(10), "0");
    EXPECT_EQ(record.value(30), "");
    EXPECT_EQ(record.type(), "INSERT");
}

TEST(RecordReader, KnowsTheDxfLineOfEveryGroup) {
    RecordReader reader("d.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  8\n0\n 10\n1\n  0\nENDSEC\n");
    EXPECT_EQ(reader.next().line(), 2);
    const Record& point = reader.next();
    EXPECT_EQ(point.line(), 6);        // the type's line
    EXPECT_EQ(point.groupLine(2), 10); // the value line of group 10
}

TEST(RecordReader, TracksTheSectionItStandsIn) {
    RecordReader reader("d.dxf", "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                                 "  0\nEOF\n");
    std::vector<std::string> sections;
    for (int i = 0; i < 5; ++i) {
        reader.next();
        sections.push_back(reader.section());
    }
    std::vector<std::string> expected{"BLOCKS", "BLOCKS", "", "ENTITIES", "ENTITIES"};
    EXPECT_EQ(sections, expected);
}

// An entity's picture of itself (proxy graphics) is hidden from the readers, its codes negated;
// a 92 of the entity's own subclass, and groups outside the entities, stay as they are.
TEST(RecordReader, HidesTheProxyGraphicsOfEntities) {
    auto second = [](const std::string& section, const std::string& item) {
        return records("  0\r\nSECTION\r\n  2\r\n" + section + "\r\n" + item + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n", 2)[1];
    };
    const struct {
        const char* section;
        const char* item;
        const char* read;
    } cases[] = {
        {"ENTITIES", "  0\r\nMESH\r\n100\r\nAcDbEntity\r\n 92\r\n2\r\n310\r\nABCD\r\n100\r\nAcDbSubDMesh\r\n 92\r\n3\r\n",
         "0=MESH|100=AcDbEntity|-92=2|-310=ABCD|100=AcDbSubDMesh|92=3"},
        {"BLOCKS", "  0\r\nLINE\r\n160\r\n2\r\n310\r\nAB\r\n310\r\nCD\r\n 10\r\n1\r\n",
         "0=LINE|-160=2|-310=AB|-310=CD|10=1"},
        {"ENTITIES", "  0\r\nX\r\n100\r\nAcDbEntity\r\n100\r\nAcDbX\r\n 92\r\n2\r\n310\r\nAB\r\n",
         "0=X|100=AcDbEntity|100=AcDbX|92=2|310=AB"},
        {"OBJECTS", "  0\r\nX\r\n 92\r\n2\r\n310\r\nAB\r\n", "0=X|92=2|310=AB"},
    };
    for (const auto& c : cases) EXPECT_EQ(second(c.section, c.item), c.read) << c.item;
}

TEST(RecordReader, TheEndOfTheInput) {
    // A last line without a line end, and a DOS end-of-file byte after the EOF item, both end it.
    EXPECT_EQ(records("  0\r\nA\r\n  0\r\nEOF", 2)[1], "0=EOF");
    EXPECT_EQ(records("  0\r\nA\r\n  0\r\nEOF\r\n\x1a  0\r\nB\r\n", 2)[1], "0=EOF");
    struct Case {
        const char* name;
        const char* dxf;
        int reads;
        const char* contains;
    } cases[] = {
        {"reading past the last item", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", 4,
         "after line 8 of d.dxf"},
        {"a code line without its value", "  0\nSECTION\n  2\nENTITIES\n  0\n3DFACE\n  8\n", 3, "after line 7"},
        {"a DOS end-of-file byte inside an item", "  0\r\nA\r\n  8\r\n\x1a", 2, "of d.dxf"},
        {"a drawing cut off after a whole group", "  0\nSECTION\n  2\nENTITIES\n  0\n3DFACE\n  8\n0\n", 2,
         "after line 8"},
    };
    for (const Case& c : cases)
        expectFailure([&] { records(c.dxf, c.reads); }, {ErrorKind::InputPastEnd, "", "", 0, c.contains}, c.name);
}

// Records are views into the read buffer: values, line numbers, bytes read and sections must come
// out whole across buffer refills, CR LF and LF, unaligned codes, values of every length and
// records longer than the reader's first room.
TEST(RecordReader, RecordsStayWholeAcrossRefillsOfTheBuffer) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    std::vector<std::string> expected{"0=SECTION|2=ENTITIES"};
    for (int i = 0; text.size() < 2500000; ++i) {
        std::string value(static_cast<size_t>(i % 23), 'x');
        text += "  0\r\n3DFACE\r\n  8\r\nL" + std::to_string(i % 7) + "\r\n 10\r\n" + value + "\n";
        std::string record = "0=3DFACE|8=L" + std::to_string(i % 7) + "|10=" + value;
        if (i % 50 == 0) {
            text += "8\n" + std::string(5000, 'y') + "\n 70 \n1\n";
            record += "|8=" + std::string(5000, 'y') + "|70=1";
        }
        if (i % 997 == 0) { // a record larger than the reader's first room
            for (int k = 0; k < 70000; ++k) text += "1000\nitem" + std::to_string(k) + "\n";
            for (int k = 0; k < 70000; ++k) record += "|1000=item" + std::to_string(k);
        }
        expected.push_back(record);
    }
    text += "  0\nEOF\n";
    expected.push_back("0=EOF");
    TempDir dir;
    writeFile(dir.file("d.dxf"), text);
    RecordReader reader(dir.file("d.dxf"));
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(visible(reader.next()), expected[i]) << "record " << i;
    EXPECT_EQ(reader.bytesRead(), text.size());
    EXPECT_EQ(reader.totalBytes(), text.size());
    EXPECT_THROW(reader.next(), ConversionError);
}

// Line ends are found eight bytes at a time: values of every length at every alignment come back whole.
TEST(RecordReader, ReturnsValuesOfEveryLengthAtEveryAlignment) {
    std::string text;
    std::vector<std::string> expected;
    for (int round = 0; round < 40; ++round)
        for (int length = 0; length < 20; ++length) {
            std::string value(static_cast<size_t>(length), static_cast<char>('a' + length));
            expected.push_back("0=" + value);
            text += "  0\n" + value + (length % 3 == 0 ? "\r\n" : "\n");
        }
    RecordReader reader("d.dxf", text + "  0\nEOF\n");
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(visible(reader.next()), expected[i]) << "item " << i;
}

// ASCII text as UTF-16 without a byte order mark, big-endian (NUL first) or little-endian.
std::string utf16(std::string_view text, bool bigEndian) {
    std::string out;
    for (char c : text) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

TEST(RecordReader, RefusesWhatIsNoAsciiDxf) {
    struct Case {
        std::string content;
        const char* contains;
    } cases[] = {
        {std::string("AutoCAD Binary DXF\n\x1a\0\0\0", 23), "is a damaged binary DXF file: its first 22 bytes"},
        {"<html>hello</html>\n", "is not a DXF file: it begins neither with a group code, as an ASCII DXF file does, nor as a binary DXF file does"},
        {"", "x.dxf is empty: it holds no drawing"},
        {std::string("  0\nSECTION\n  2\nENT\0ITIES\n", 25), "line 4 of x.dxf holds a NUL byte, which no ASCII DXF file has, and the file does not begin as a binary DXF file does"},
        {"  0\nSECTION\n  2\nENTITIES\nten\n3DFACE\n", "line 5 of x.dxf should hold a group code but holds \"ten\""},
        {"\xFF\xFE \0 \0" "0\0\r\0\n\0", "x.dxf is a UTF-16 text file; save the drawing as ASCII DXF and convert that"},
        {utf16("  0\r\nSECTION\r\n", true), "x.dxf is a UTF-16 text file"},
        {utf16("  0\r\nSECTION\r\n", false), "x.dxf is a UTF-16 text file"},
        {"  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n", "x.dxf has no ENTITIES section: there is nothing to convert"},
        {"  0\rSECTION\r  2\rENTITIES\r  0\rENDSEC\r  0\rEOF\r",
         "x.dxf ends its lines with CR alone; save the drawing as ASCII DXF with CR LF or LF line ends"},
    };
    for (const Case& c : cases) {
        expectFailure(
            [&] {
                RecordReader reader("x.dxf", c.content);
                for (int i = 0; i < 10; ++i) reader.next();
            },
            {ErrorKind::BadInput, "", "", 0, c.contains}, c.contains);
    }
    TempDir dir;
    expectFailure([&] { RecordReader reader(dir.file("missing.dxf")); },
                  {ErrorKind::FileError, "", "", 0, "missing.dxf: No such file or directory"});
}

// A NUL far into the drawing, in a later chunk than the first, names its own line.
TEST(RecordReader, ANulByteNamesItsOwnLine) {
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    long lines = 4;
    while (text.size() < 3000000) {
        text += "  0\nPOINT\n  8\n0\n";
        lines += 4;
    }
    text += "  0\nPOI";
    text += '\0';
    text += "NT\n";
    expectFailure(
        [&] {
            RecordReader reader("x.dxf", text);
            for (;;) reader.next();
        },
        {ErrorKind::BadInput, "", "", 0,
         "line " + std::to_string(lines + 2) +
             " of x.dxf holds a NUL byte, which no ASCII DXF file has, and the file does not begin as a binary DXF "
             "file does: it is no DXF file, or a damaged one"});
}

// A batch or a long-running window converts thousands of drawings: a refused one must not keep
// its file open.
TEST(RecordReader, ARefusedDrawingLeavesNoFileOpen) {
    TempDir dir;
    writeFile(dir.file("bad.dxf"), "<html>hello</html>\n");
    int before = ::open("/dev/null", O_RDONLY);
    ::close(before);
    for (int i = 0; i < 1000; ++i) EXPECT_THROW(RecordReader(dir.file("bad.dxf")), ConversionError);
    int after = ::open("/dev/null", O_RDONLY);
    ::close(after);
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace vellomar::testing
