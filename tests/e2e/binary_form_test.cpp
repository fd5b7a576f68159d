#include "dxf/binary_drawing.h"
#include "e2e/converted_drawing.h"
#include "e2e/scene_comparison.h"
#include "support/expect_failure.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <regex>

// A drawing saved as binary DXF converts as its ASCII form does: the same files, numbers compared
// as numbers, and the same errors and warnings, placed at byte offsets instead of DXF lines.
namespace vellomar::testing {
namespace {

using Codes = BinaryDrawing::Codes;

// The ASCII form's text with each "DXF line N" of an item replaced by that item's byte offset.
std::string withBytePlaces(const std::string& text, const BinaryForm& form) {
    static const std::regex line("DXF line ([0-9]+)");
    std::string out;
    std::sregex_iterator end;
    size_t last = 0;
    for (std::sregex_iterator match(text.begin(), text.end(), line); match != end; ++match) {
        out += text.substr(last, static_cast<size_t>(match->position()) - last);
        out += "byte " + std::to_string(form.offsetOfLine(std::stol((*match)[1])));
        last = static_cast<size_t>(match->position() + match->length());
    }
    return out + text.substr(last);
}

std::vector<DrawingCase> asciiDrawings() {
    std::vector<DrawingCase> cases = exampleAndTestDrawings();
    for (const auto& path : drawingsIn("tests/corpus"))
        if (!isBinaryDxf(path)) cases.push_back(corpusCase(path));
    return cases;
}

class BinaryFormOfTheDrawing : public ::testing::TestWithParam<DrawingCase> {};

// Every ASCII drawing the tests convert (the examples with their camera and paths, the awkward
// names, the corpus with its blocks, meshes and the program's extended data), in both binary
// layouts, in the full output and in the basic one.
TEST_P(BinaryFormOfTheDrawing, ConvertsToTheFilesOfTheAsciiForm) {
    const DrawingCase& c = GetParam();
    const std::string ascii = readFile(sourcePath(c.drawing));
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--basic-output"}}) {
        const ConvertedDrawing expected(c, ascii, options);
        ASSERT_EQ(expected.files().at("cli-output.txt").substr(0, 7), "exit 0\n") << expected.files().at("cli-output.txt");
        for (Codes codes : {Codes::TwoBytes, Codes::OneByte}) {
            const char* layout = codes == Codes::OneByte ? "one-byte codes" : "two-byte codes";
            const BinaryForm form = binaryFormOf(ascii, codes);
            const ConvertedDrawing written(c, form.bytes, options);
            ASSERT_EQ(written.names(), expected.names()) << layout;
            // The warnings on the command line's output name byte offsets.
            for (const auto& [name, content] : expected.files())
                EXPECT_EQ(sceneDifference(name == "cli-output.txt" ? withBytePlaces(content, form) : content,
                                          written.files().at(name), 0),
                          "")
                    << name << ", " << layout;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, BinaryFormOfTheDrawing, ::testing::ValuesIn(asciiDrawings()),
                         [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A drawing with a LAYER table, these blocks and these entities; `endBlocks` false leaves the
// BLOCKS section without its ENDSEC.
std::string drawingOf(const Lines& blocks, const Lines& entities, bool endBlocks = true) {
    Lines lines{"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
                "  0", "LAYER", "  2", "WALL", " 70", "0", " 62", "7", "  6", "CONTINUOUS",
                "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS"};
    lines = lines + blocks + (endBlocks ? Lines{"  0", "ENDSEC"} : Lines{}) + Lines{"  0", "SECTION", "  2", "ENTITIES"} +
            entities + Lines{"  0", "ENDSEC", "  0", "EOF"};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// An entity with these groups and the program's extended data: braces as control strings, numbers
// as reals, the rest as strings.
Lines xdataOf(const std::string& type, const Lines& items, const Lines& groups = {}) {
    Lines lines = Lines{"  0", type, "  8", "WALL"} + groups + Lines{"1001", "RAYXDATA001"};
    for (const std::string& item : items) {
        bool number = !item.empty() && item.find_first_not_of("0123456789.-") == std::string::npos;
        lines = lines + Lines{item == "{" || item == "}" ? "1002" : number ? "1040" : "1000", item};
    }
    return lines;
}

Lines meshOf(int vertices, const std::string& lastX = "1") {
    Lines lines{"  0", "POLYLINE", "  8", "WALL", " 66", "1", " 70", "16", " 71", "2", " 72", "2"};
    for (int i = 0; i < vertices; ++i)
        lines = lines + Lines{"  0", "VERTEX", "  8", "WALL", " 10", i + 1 == vertices ? lastX : std::to_string(i % 2),
                              " 20", std::to_string(i / 2), " 30", "0", " 70", "64"};
    return lines;
}

Lines pathOf(const std::string& frames, const Lines& vertices, bool seqend = true) {
    return xdataOf("POLYLINE", {"cpath", "{", frames, "}"}, {" 66", "1", " 70", "8"}) + vertices +
           (seqend ? Lines{"  0", "SEQEND", "  8", "WALL"} : Lines{});
}

const Lines kSeqEnd{"  0", "SEQEND", "  8", "WALL"};
const Lines kChair{"  0", "BLOCK", "  8", "0", "  2", "CHAIR", " 70", "0", " 10", "0", " 20", "0", " 30", "0",
                   "  0", "3DFACE", "  8", "WALL", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0",
                   " 31", "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0"};
const Lines kInsert{"  0", "INSERT", "  8", "WALL", "  2", "CHAIR", " 10", "5", " 20", "0", " 30", "0"};

struct Outcome {
    std::string error; // the whole message, or empty
    std::vector<std::string> warnings;
};

Outcome conversionOf(const std::string& drawing) {
    RunFixture run;
    Outcome outcome;
    try {
        run.convert(drawing);
    } catch (const ConversionError& error) {
        outcome.error = error.what();
    }
    outcome.warnings = run.host.warnings;
    return outcome;
}

// Errors and warnings that name an entity's place, from the converters, the block pass and the
// writers, read the same in both forms but for the place: "(POLYLINE at byte 1234)".
TEST(BinaryFormOfTheDrawing, NamesTheByteOffsetsOfItsItemsInErrorsAndWarnings) {
    struct Case {
        const char* name;
        std::string drawing;
    } cases[] = {
        {"a mesh short of a vertex", drawingOf({}, meshOf(3) + kSeqEnd)},
        {"a mesh without SEQEND", drawingOf({}, meshOf(4))},
        {"a mesh vertex beyond single precision", drawingOf({}, meshOf(4, "1e+39") + kSeqEnd)},
        {"a parametric object with a value that is no number",
         drawingOf({}, xdataOf("3DSOLID", {"light_source", "{", "0", "0", "5", "", "1", "", "}"}))},
        {"a parametric object with a statement left out",
         drawingOf({}, xdataOf("3DSOLID", {"box", "{", "0", "0", "0", "1", "1", "0", "1", "rotate", "{", "w", "30",
                                           "}", "}"}))},
        {"a path without SEQEND",
         drawingOf({}, pathOf("2", Lines{"  0", "VERTEX", "  8", "WALL", " 10", "1", " 20", "2", " 30", "3"}, false))},
        {"a path point without z",
         drawingOf({}, pathOf("2", Lines{"  0", "VERTEX", "  8", "WALL", " 10", "1", " 20", "2"}))},
        {"a path with fewer points than frames",
         drawingOf({}, pathOf("5", Lines{"  0", "VERTEX", "  8", "WALL", " 10", "1", " 20", "2", " 30", "3"}))},
        {"a block without ENDBLK", drawingOf(kChair, {})},
        {"a BLOCKS section without ENDSEC", drawingOf(kChair + Lines{"  0", "ENDBLK"}, {}, false)},
        {"a block whose name is no file name",
         drawingOf(Lines{"  0", "BLOCK", "  2", "../CHAIR", " 70", "0", "  0", "ENDBLK"}, {})},
        {"a reference to a block no file declares", drawingOf({}, kInsert)},
    };
    for (const Case& c : cases) {
        const Outcome ascii = conversionOf(c.drawing);
        std::string said = ascii.error;
        for (const std::string& warning : ascii.warnings) said += warning;
        ASSERT_NE(said.find("DXF line"), std::string::npos) << c.name << ": " << said;
        for (Codes codes : {Codes::TwoBytes, Codes::OneByte}) {
            const BinaryForm form = binaryFormOf(c.drawing, codes);
            const Outcome binary = conversionOf(form.bytes);
            EXPECT_EQ(binary.error, withBytePlaces(ascii.error, form)) << c.name;
            std::vector<std::string> warnings;
            for (const std::string& warning : ascii.warnings) warnings.push_back(withBytePlaces(warning, form));
            EXPECT_EQ(binary.warnings, warnings) << c.name;
        }
    }
}

} // namespace
} // namespace vellomar::testing
