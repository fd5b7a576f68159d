/*
 * Checks that a solid's SAB bytes can be fetched by handle while the drawing is read record by
 * record. The handles come from a pass of their own over the file; AcdsData is then built on a
 * fresh RecordReader and asked for them. Two answers without bytes are told apart: the section is
 * absent, or the input cannot be read a second time.
 */
#include "dxf/acds_data.h"
#include "dxf/record_reader.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

// The ACDSDATA section, where drawings from R2013 on keep the SAB data of their solids after the
// entities: found by a second reader, in any order the entities ask.
namespace vellomar::testing {
namespace {

// The handles of the drawing's 3DSOLIDs, in the order they stand (the block's first).
std::vector<std::string> solidHandles(const std::string& path) {
    RecordReader reader(path);
    std::vector<std::string> handles;
    // next() returns a reference, which cannot be rebound, so the loop holds a pointer; the EOF
    // record ends it.
    for (const Record* r = &reader.next(); r->type() != "EOF"; r = &reader.next())
        if (r->type() == "3DSOLID") handles.emplace_back(r->value(5));
    return handles;
}

TEST(AcdsData, GivesEachSolidItsSabInAnyOrder) {
    for (const char* drawing : {"boxes_r2018.dxf", "boxes_r2018_binary.dxf"}) {
        const std::string path = sourcePath(std::string("tests/acis/drawings/") + drawing);
        const std::vector<std::string> handles = solidHandles(path);
        ASSERT_EQ(handles.size(), 2u) << drawing;
        std::map<std::string, std::string> inOrder, backwards;
        {
            RecordReader reader(path);
            AcdsData acds(reader);
            for (const std::string& h : handles) ASSERT_TRUE(acds.find(h, inOrder[h])) << drawing << " " << h;
            // Indexing with "FFFF" leaves an extra entry in inOrder, but the comparisons below go
            // by handles and do not see it.
            EXPECT_FALSE(acds.find("FFFF", inOrder["FFFF"])) << "a handle of no solid";
        }
        {
            // A new reader and lookup, so nothing found in the first order can help the second.
            RecordReader reader(path);
            AcdsData acds(reader);
            for (auto h = handles.rbegin(); h != handles.rend(); ++h) ASSERT_TRUE(acds.find(*h, backwards[*h]));
        }
        for (const std::string& h : handles) {
            EXPECT_TRUE(inOrder[h].starts_with("ACIS BinaryFile")) << drawing << " " << h;
            EXPECT_EQ(inOrder[h], backwards[h]) << drawing << " " << h;
        }
        EXPECT_NE(inOrder[handles[0]], inOrder[handles[1]]) << drawing;
    }
}

TEST(AcdsData, OfADrawingHeldInMemoryIsFoundToo) {
    const std::string path = sourcePath("tests/acis/drawings/boxes_r2018.dxf");
    RecordReader reader("boxes.dxf", readFile(path));
    AcdsData acds(reader);
    std::string bytes;
    EXPECT_TRUE(acds.find(solidHandles(path).back(), bytes));
    EXPECT_TRUE(bytes.starts_with("ACIS BinaryFile"));
}

TEST(AcdsData, OfADrawingWithoutTheSectionIsAbsent) {
    RecordReader reader(sourcePath("tests/acis/drawings/boxes_r2000.dxf"));
    AcdsData acds(reader);
    std::string bytes;
    EXPECT_FALSE(acds.find("2F", bytes));
    EXPECT_FALSE(acds.unreachable());
}

TEST(AcdsData, OfADrawingReadFromAPipeCannotBeReached) {
    TempDir dir;
    const std::string fifo = dir.file("boxes.dxf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string drawing = readFile(sourcePath("tests/acis/drawings/boxes_r2018.dxf"));
    // Opening a FIFO to write blocks until it is opened to read, so the writing needs its own
    // thread.
    std::thread writer([&] { writeFile(fifo, drawing); });
    {
        RecordReader reader(fifo);
        AcdsData acds(reader);
        EXPECT_TRUE(acds.unreachable());
        std::string bytes;
        // Reading on to EOF also empties the pipe, so that the writer can finish before join().
        for (const Record* r = &reader.next(); r->type() != "EOF"; r = &reader.next()) {
            if (r->type() == "3DSOLID") {
                EXPECT_FALSE(acds.find(std::string(r->value(5)), bytes));
            }
        }
    }
    writer.join();
}

} // namespace
} // namespace vellomar::testing
