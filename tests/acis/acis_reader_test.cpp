/*
 * Feeds hand-written ACIS data to the readers and checks what comes out at each stage. Stored DXF
 * text is decoded into SAT lines, SAT text or SAB bytes are cut into records of typed tokens, and
 * readAcisModel follows the pointers between those records to build bodies, faces, loops and
 * edges. A record is known by its position, counted from 0, which is what a pointer such as $4
 * names. Input that is refused must give one exact reason.
 */
#include "acis/acis_body.h"
#include "acis/sab_reader.h"
#include "acis/sat_reader.h"

#include <gtest/gtest.h>

#include <cstring>

// The SAT and SAB readers: DXF's character substitution, the tokens of both forms, and the model
// of a body built from them.
namespace vellomar::testing {
namespace {

using Kind = AcisToken::Kind;

struct DecodeCase {
    const char* stored;
    const char* sat;
};

TEST(SatText, IsDecodedFromTheSubstitutionDxfStoresItIn) {
    // The pairs follow one rule. Outside 0x40 to 0x5F a character is XORed with 0x5F: "h" is 0x68,
    // which gives 0x37, "7". Within that range it is taken from 0x9F: "^" is 0x5E, which gives
    // 0x41, "A", and the blank after it is dropped.
    const DecodeCase cases[] = {
        {"hoo o n o ", "700 0 1 0 "},        // digits, blanks kept
        {"=0;& {n rn {rn", "body $1 -1 $-1"}, // letters below "@" and "$", "-" above it
        {"^ =<", "Abc"},                     // an "A" is stored as "^" and a blank
        {"_\x40", "@_"},                     // "@" and "_" trade places
        {":1;r09r><6,r;>+>", "end-of-acis-data"},
    };
    for (const DecodeCase& c : cases) {
        // The decoder appends, so each case needs an empty string of its own.
        std::string out;
        appendDecodedSatLine(out, c.stored);
        EXPECT_EQ(out, c.sat) << c.stored;
    }
}

const char* const kTetrahedronHeader = "700 0 1 0 \n@8 test app @12 ACIS 32.0 NT @24 Sat Jan  2 03:14:48 2027 \n"
                                       "1 9.9999999999999995e-007 1e-010 \n";

TEST(SatText, IsCutIntoRecordsOfTypedTokens) {
    const std::string text = std::string(kTetrahedronHeader) +
                             "-0 body $1 -1 $-1 $2 $-1 $-1 #\n"
                             "-1 string_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 @9 a # and $2 F 1.5e-3 #\n"
                             "-2 spline-surface $-1 -1 $-1 forward { exactsur 3 } I I #\n"
                             "End-of-ACIS-data \n";
    AcisRecords records;
    std::string problem;
    ASSERT_TRUE(readSat(text, records, problem)) << problem;
    EXPECT_EQ(records.version, 700);
    ASSERT_EQ(records.records.size(), 3u);
    EXPECT_EQ(records.records[0].type, "body");
    // A record's first pointer is its attribute and is kept apart. Here $1 becomes the attribute,
    // -1 is the id, and $-1 $2 $-1 $-1 stay as the four values.
    EXPECT_EQ(records.records[0].attribute, 1);
    auto body = records.values(records.records[0]);
    ASSERT_EQ(body.size(), 4u); // the id is not among the values
    EXPECT_EQ(body[1].kind, Kind::Pointer);
    EXPECT_EQ(body[1].number, 2);
    auto attribute = records.values(records.records[1]);
    // "@9" takes exactly "a # and $", so the 2 right behind it is a token of its own, the number
    // at index 4. With three pointers before the string, and F and 1.5e-3 at the end, that makes
    // seven.
    ASSERT_EQ(attribute.size(), 7u);
    EXPECT_EQ(attribute[3].kind, Kind::Text);
    EXPECT_EQ(attribute[3].text, "a # and $"); // a counted string holds blanks and "#"
    EXPECT_EQ(attribute[4].kind, Kind::Number);
    EXPECT_EQ(attribute[5].kind, Kind::Word);
    EXPECT_EQ(attribute[6].number, 1.5e-3);
    auto spline = records.values(records.records[2]);
    // Braces are tokens in the same flat list, not nesting: $-1, forward, the opening brace,
    // exactsur, 3, the closing brace and two I.
    ASSERT_EQ(spline.size(), 8u);
    EXPECT_EQ(spline[1].kind, Kind::Word);
    EXPECT_EQ(spline[2].kind, Kind::SubtypeStart);
    EXPECT_EQ(spline[5].kind, Kind::SubtypeEnd);
}

// Numbers that stand for record indices and string lengths are whole and within an int, or they
// are words: text made up to reach far outside the records (or past the end of an int) reads as
// no pointer at all.
TEST(SatText, PointersAndCountsOutOfRangeAreNoPointers) {
    // The tokens break different bounds: 99999999999 and 1e300 are past the int limit of
    // 2147483647, -2 is below the -1 that means no record, 1.5 is not whole and 1e40 is no
    // possible length.
    const std::string text = std::string(kTetrahedronHeader) + "body $99999999999 -1 $1e300 $-2 $1.5 @1e40 #\n" +
                             "End-of-ACIS-data \n";
    AcisRecords records;
    std::string problem;
    ASSERT_TRUE(readSat(text, records, problem)) << problem;
    ASSERT_EQ(records.records.size(), 1u);
    // The bad pointer does not fail the read; it leaves the attribute as a written $-1 would.
    EXPECT_EQ(records.records[0].attribute, -1);
    for (const AcisToken& token : records.values(records.records[0]))
        EXPECT_EQ(token.kind, Kind::Word) << token.text;
}

TEST(SatText, ThatIsNoSatIsRefusedSayingWhy) {
    // From the top: no number where the version belongs, a record without its closing "#", a
    // complete record but no end marker, and a string said to have 40 characters where only five
    // are left.
    const std::pair<std::string, std::string> cases[] = {
        {"body $1 #", "its SAT text does not begin with an ACIS version"},
        {std::string(kTetrahedronHeader) + "body $-1 -1 $-1 $2", "its SAT text ends inside a body record"},
        {std::string(kTetrahedronHeader) + "body $-1 -1 $-1 #\n", "its SAT text ends without its end marker"},
        {std::string(kTetrahedronHeader) + "x $-1 -1 @40 short", "its SAT text ends inside a string"},
    };
    for (const auto& [text, why] : cases) {
        AcisRecords records;
        std::string problem;
        EXPECT_FALSE(readSat(text, records, problem)) << text;
        EXPECT_EQ(problem, why) << text;
    }
}

// SAB bytes put together tag by tag.
struct Sab {
    std::string bytes = "ACIS BinaryFile";
    // The header must come first and in this order, as its fields are known by position: 21800 is
    // read back as the version. Its integers carry no tag, while its strings and reals do.
    Sab() {
        integer(21800), integer(0), integer(1), integer(0);
        text("test"), text("ACIS 218.00 NT"), text("Sat Jan  2 03:14:48 2027");
        real(1), real(1e-6), real(1e-10);
    }
    template <typename T>
    Sab& raw(T value) {
        char b[sizeof value];
        std::memcpy(b, &value, sizeof value);
        bytes.append(b, sizeof value);
        return *this;
    }
    Sab& integer(int32_t v) { return raw(v); }
    Sab& real(double v) {
        bytes += '\x06';
        return raw(v);
    }
    // The length takes a single byte, so a text may have at most 255 characters. "test" becomes 07
    // 04 and the four letters.
    Sab& text(std::string_view t) {
        bytes += '\x07';
        bytes += static_cast<char>(t.size());
        bytes += t;
        return *this;
    }
    Sab& tagged(char tag, int32_t v) {
        bytes += tag;
        return raw(v);
    }
    // Tag 0E says that the name goes on, 0D that this part is its last. i counts the current part
    // before the comparison, so it equals size() just at the last one: End, of, ASM, data get 0E,
    // 0E, 0E, 0D.
    Sab& type(std::initializer_list<std::string_view> parts) {
        size_t i = 0;
        for (std::string_view part : parts) {
            bytes += ++i == parts.size() ? '\x0D' : '\x0E';
            bytes += static_cast<char>(part.size());
            bytes += part;
        }
        return *this;
    }
    // One tag covers all three doubles, yet they are read as three number tokens.
    Sab& location(double x, double y, double z) {
        bytes += '\x13';
        return raw(x), raw(y), raw(z);
    }
    Sab& end() {
        bytes += '\x11';
        return *this;
    }
};

TEST(SabBytes, AreReadIntoTheSameTokensAsSat) {
    Sab sab;
    sab.type({"body"}).tagged('\x0C', -1).tagged('\x04', -1).tagged('\x0C', -1).tagged('\x0C', 1).end();
    // Tag 0C holds a pointer and 04 the id. With attribute and id taken off, the point keeps one
    // pointer, three numbers and the two flags added below: six values.
    sab.type({"point"}).tagged('\x0C', -1).tagged('\x04', -1).tagged('\x0C', -1).location(1, 2, 3);
    sab.bytes += "\x0A\x0B";
    sab.end();
    // The end marker is a bare type name, with no end-of-record tag after it.
    sab.type({"End", "of", "ASM", "data"});
    AcisRecords records;
    std::string problem;
    ASSERT_TRUE(readSab(sab.bytes, records, problem)) << problem;
    EXPECT_EQ(records.version, 21800);
    ASSERT_EQ(records.records.size(), 2u);
    EXPECT_EQ(records.records[0].type, "body");
    EXPECT_EQ(records.values(records.records[0]).size(), 2u);
    auto point = records.values(records.records[1]);
    ASSERT_EQ(point.size(), 6u);
    EXPECT_EQ(point[1].number, 1);
    EXPECT_EQ(point[3].number, 3);
    EXPECT_EQ(point[4].kind, Kind::True);
    EXPECT_EQ(point[5].kind, Kind::False);
}

TEST(SabBytes, ThatAreNoSabAreRefusedSayingWhy) {
    // type() returns the builder itself, so the chained += changes the named object. 0x30 is the
    // 48 of the expected message, and the second builder stops at a pointer tag without its four
    // bytes.
    Sab unknownTag;
    unknownTag.type({"body"}).bytes += '\x30';
    Sab cut;
    cut.type({"body"}).bytes += '\x0C';
    Sab unended;
    unended.type({"body"}).end();
    const std::pair<std::string, std::string> cases[] = {
        {"ACIS TextFile", "its SAB data does not begin with the ACIS signature"},
        {"ACIS BinaryFile\x01", "its SAB data ends inside its header"},
        {unknownTag.bytes, "its SAB data holds an unknown tag 48"},
        {cut.bytes, "its SAB data ends inside a record"},
        {unended.bytes, "its SAB data ends without its end marker"},
    };
    for (const auto& [bytes, why] : cases) {
        AcisRecords records;
        std::string problem;
        EXPECT_FALSE(readSab(bytes, records, problem)) << why;
        EXPECT_EQ(problem, why);
    }
}

// A tetrahedron's records, one face on each of its four planes, with a red face colour and a
// transform that moves it by (10, 0, 0).
std::string tetrahedron(const std::string& faceRecord) {
    // The caller's text takes index 4 and must be exactly one record, or the pointers to later
    // records would miss. Coedges 7, 8 and 9 form a ring over the corners (0,0,0), (1,0,0) and
    // (0,1,0). Edge 12 runs from the first corner to the third, so its coedge is reversed to close
    // the loop.
    return std::string(kTetrahedronHeader) +
           "body $-1 -1 $-1 $1 $-1 $2 #\n"                                            // 0
           "lump $-1 -1 $-1 $-1 $3 $0 #\n"                                            // 1
           "transform $-1 -1 1 0 0 0 1 0 0 0 1 10 0 0 1 no_rotate no_reflect no_shear #\n" // 2
           "shell $-1 -1 $-1 $-1 $-1 $4 $-1 $1 #\n"                                   // 3
           + faceRecord +                                                             // 4
           "loop $-1 -1 $-1 $-1 $7 $4 #\n"                                            // 5
           "plane-surface $-1 -1 $-1 0 0 0 0 0 -1 1 0 0 forward_v I I I I #\n"         // 6
           "coedge $-1 -1 $-1 $8 $9 $-1 $10 forward $5 $-1 #\n"                       // 7
           "coedge $-1 -1 $-1 $9 $7 $-1 $11 forward $5 $-1 #\n"                       // 8
           "coedge $-1 -1 $-1 $7 $8 $-1 $12 reversed $5 $-1 #\n"                      // 9
           "edge $-1 -1 $-1 $13 0 $14 1 $7 $16 forward @7 unknown #\n"                // 10
           "edge $-1 -1 $-1 $14 0 $15 1 $8 $17 forward @7 unknown #\n"                // 11
           "edge $-1 -1 $-1 $13 0 $15 1 $9 $18 forward @7 unknown #\n"                // 12
           "vertex $-1 -1 $-1 $10 $19 #\n"                                            // 13
           "vertex $-1 -1 $-1 $10 $20 #\n"                                            // 14
           "vertex $-1 -1 $-1 $11 $21 #\n"                                            // 15
           "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"                            // 16
           "straight-curve $-1 -1 $-1 1 0 0 -0.70710678118654746 0.70710678118654746 0 I I #\n" // 17
           "straight-curve $-1 -1 $-1 0 0 0 0 1 0 I I #\n"                            // 18
           "point $-1 -1 $-1 0 0 0 #\n"                                               // 19
           "point $-1 -1 $-1 1 0 0 #\n"                                               // 20
           "point $-1 -1 $-1 0 1 0 #\n"                                               // 21
           "color-adesk-attrib $-1 -1 $-1 $-1 $4 1 #\n"                               // 22
           "End-of-ACIS-data \n";
}

TEST(AcisModel, HoldsTheFacesWithTheirLoopsEdgesAndColours) {
    AcisRecords records;
    AcisModel model;
    std::string problem;
    const std::string text = tetrahedron("face $22 -1 $-1 $-1 $5 $3 $-1 $6 reversed single #\n");
    ASSERT_TRUE(readSat(text, records, problem)) << problem; // the records point into the text
    ASSERT_TRUE(readAcisModel(records, model, problem)) << problem;
    ASSERT_EQ(model.bodies.size(), 1u);
    const AcisBody& body = model.bodies[0];
    ASSERT_TRUE(body.transform);
    EXPECT_EQ(body.transform->apply({1, 2, 3}), (AcisPoint{11, 2, 3}));
    ASSERT_EQ(body.faces.size(), 1u);
    const AcisFace& face = body.faces[0];
    EXPECT_TRUE(face.reversed);
    EXPECT_FALSE(face.doubleSided);
    // The face's attribute pointer $22 leads to the colour record, whose last number is the 1
    // expected here.
    ASSERT_TRUE(face.colour);
    EXPECT_EQ(*face.colour, (AcisColour{false, 1}));
    EXPECT_EQ(model.surfaces[static_cast<size_t>(face.surface)].kind, AcisSurface::Kind::Plane);
    ASSERT_EQ(face.loops.size(), 1u);
    ASSERT_EQ(face.loops[0].size(), 3u);
    EXPECT_TRUE(face.loops[0][2].reversed);
    ASSERT_EQ(model.edges.size(), 3u);
    ASSERT_EQ(model.points.size(), 3u); // each vertex once, however many edges meet there
    // The second coedge is record 8, with edge 11, which ends at vertex 15 and so at point 21.
    const AcisEdge& second = model.edges[static_cast<size_t>(face.loops[0][1].edge)];
    EXPECT_EQ(model.points[static_cast<size_t>(second.endVertex)], (AcisPoint{0, 1, 0}));
    EXPECT_EQ(model.curves[static_cast<size_t>(second.curve)].kind, AcisCurve::Kind::Straight);
}

TEST(AcisModel, WhoseStructureIsBrokenIsRefusedSayingWhy) {
    // $16 is a straight-curve, $99 lies past the last index, 22, and $4 as the next face is the
    // face itself.
    const std::pair<std::string, std::string> cases[] = {
        {"face $22 -1 $-1 $-1 $5 $3 $-1 $16 reversed single #\n",
         "a surface pointer leads to a straight-curve record"},
        {"face $22 -1 $-1 $-1 $5 $3 $-1 $99 reversed single #\n", "a pointer leads outside its records"},
        {"face $22 -1 $-1 $4 $5 $3 $-1 $6 reversed single #\n", "a chain of records never ends"},
    };
    for (const auto& [face, why] : cases) {
        AcisRecords records;
        AcisModel model;
        std::string problem;
        const std::string text = tetrahedron(face);
        // Reading the text succeeds in each case: the pointers are well formed, and only following
        // them shows the fault.
        ASSERT_TRUE(readSat(text, records, problem)) << problem;
        EXPECT_FALSE(readAcisModel(records, model, problem)) << face;
        EXPECT_EQ(problem, why) << face;
    }
}

} // namespace
} // namespace vellomar::testing
