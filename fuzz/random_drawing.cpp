/*
 * Turns arbitrary bytes into the text of a structurally regular DXF drawing, so that fuzzing gets
 * past the group syntax and into the handling of entities. Choices hands out the bytes one
 * decision at a time, and Writer spends them on entity kinds, counts, flags and numbers while it
 * appends groups to one string. Both share a single position in the input, so adding or moving a
 * choice changes what all later bytes mean. When the bytes run out each choice becomes the first,
 * which lets an entity already begun be finished.
 */
#include "random_drawing.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace vellomar::fuzzing {
namespace {

// The bytes as a stream of choices; past their end every choice is the first.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Takes one byte for each choice, with the remainder as the result: byte 200 with a count of 6
    // gives 2. A count of 0 returns 0 without a division and without using a byte.
    unsigned below(unsigned count) { return count == 0 ? 0 : (at_ < size_ ? data_[at_++] : 0) % count; }
    bool chance() { return below(2) == 1; }
    // A number as a user writes one: small, whole, negative, zero, tiny or large.
    std::string number() {
        static constexpr std::array<std::string_view, 16> kNumbers = {
            "0", "1", "-1", "2", "0.5", "-0.5", "3", "10", "-10", "45", "90", "180", "1e-05", "1000", "0.001", "-2.5"};
        if (!chance()) return std::string(kNumbers[below(kNumbers.size())]);
        char text[32];
        // Gives eighths from -16.000 to 15.875, which three decimals hold exactly; byte 200
        // becomes 9.000. The cast to int comes first because an unsigned subtraction would wrap
        // below 128.
        std::snprintf(text, sizeof text, "%.3f", (static_cast<int>(below(256)) - 128) / 8.0);
        return text;
    }
    bool done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

class Writer {
public:
    explicit Writer(Choices& choices) : c_(choices) {}

    // Call once per Writer, since out_ is only ever appended to.
    std::string drawing() {
        out_ += "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n";
        // The layers L1 to L3 are the names layer() picks from, so every entity lies on a layer
        // the table defines.
        for (int layer = 1; layer <= 3; ++layer) group(0, "LAYER"), group(2, "L" + std::to_string(layer)),
                                                 group(70, "0"), group(62, std::to_string(layer * 3));
        out_ += "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
        // The bytes are checked between entities only. Empty input gives a drawing with no
        // entities but both sections intact.
        for (int entity = 0; entity < 12 && !c_.done(); ++entity) {
            switch (c_.below(6)) {
            case 0: face(); break;
            case 1: polyface(); break;
            case 2: meshEntity(); break;
            case 3: polygonMesh(); break;
            // Takes two of the six outcomes, 4 and 5, so objects are drawn twice as often as any
            // other kind.
            default: object(); break;
            }
        }
        out_ += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        return out_;
    }

private:
    void group(int code, const std::string& value) {
        char text[16];
        // Codes are padded to three places, as DXF files have them: 8 becomes "  8".
        std::snprintf(text, sizeof text, code < 1000 ? "%3d" : "%d", code);
        out_ += text;
        out_ += "\r\n";
        out_ += value;
        out_ += "\r\n";
    }
    std::string layer() { return "L" + std::to_string(1 + c_.below(3)); }
    // Codes for x, y and z lie ten apart: point(13) writes 13, 23 and 33.
    void point(int code) {
        group(code, c_.number());
        group(code + 10, c_.number());
        group(code + 20, c_.number());
    }

    void face() {
        group(0, "3DFACE");
        group(8, layer());
        if (c_.chance()) group(62, std::to_string(c_.below(257)));
        for (int corner = 0; corner < 4; ++corner) point(10 + corner);
    }

    void polyface() {
        const unsigned points = 3 + c_.below(4), faces = 1 + c_.below(3);
        group(0, "POLYLINE");
        group(8, layer());
        group(66, "1");
        group(70, "64");
        for (unsigned p = 0; p < points; ++p) {
            group(0, "VERTEX");
            group(8, layer());
            point(10);
            // 128 with 64 marks a polyface vertex that carries a position; 128 alone, below, marks
            // a face record.
            group(70, "192");
        }
        for (unsigned f = 0; f < faces; ++f) {
            group(0, "VERTEX");
            group(8, layer());
            if (c_.chance()) group(62, std::to_string(c_.below(257)));
            group(70, "128");
            // Indexes count from 1, and a 0 in the fourth place makes the face a triangle.
            // Repeated indexes can occur, so degenerate faces do too.
            for (int corner = 0; corner < 4; ++corner)
                group(71 + corner, std::to_string(corner < 3 || c_.chance() ? 1 + c_.below(points) : 0));
        }
        group(0, "SEQEND");
    }

    void meshEntity() {
        const unsigned vertices = 3 + c_.below(5);
        group(0, "MESH");
        group(8, layer());
        group(100, "AcDbEntity");
        group(100, "AcDbSubDMesh");
        group(71, "2");
        group(72, "0");
        group(91, "0");
        group(92, std::to_string(vertices));
        for (unsigned v = 0; v < vertices; ++v) point(10);
        const unsigned corners = 3 + c_.below(3);
        // Group 93 is the length of the face list, which includes the corner count itself: 4
        // corners give 93 the value 5, then 4, then four indexes that count from 0.
        group(93, std::to_string(corners + 1));
        group(90, std::to_string(corners));
        for (unsigned k = 0; k < corners; ++k) group(90, std::to_string(c_.below(vertices)));
    }

    void polygonMesh() {
        const unsigned m = 2 + c_.below(3), n = 2 + c_.below(3);
        group(0, "POLYLINE");
        group(8, layer());
        group(66, "1");
        // Bit 16 makes it a polygon mesh, 1 closes it in the M direction and 32 in N.
        group(70, std::to_string(16 | (c_.chance() ? 1 : 0) | (c_.chance() ? 32 : 0)));
        group(71, std::to_string(m));
        group(72, std::to_string(n));
        for (unsigned v = 0; v < m * n; ++v) {
            group(0, "VERTEX");
            group(8, layer());
            point(10);
            group(70, "64");
        }
        group(0, "SEQEND");
    }

    // A parametric object on a 3DSOLID: its list in extended data.
    void object() {
        group(0, "3DSOLID");
        group(8, layer());
        // The application name has to come before the 1000-range groups that belong to it.
        group(1001, "RAYXDATA001");
        list(0);
    }

    void item(const std::string& value) { group(1000, value); }
    void numbers(int count) {
        for (int i = 0; i < count; ++i) group(1040, c_.number());
    }
    void open(std::string_view keyword) {
        item(std::string(keyword));
        group(1002, "{");
    }
    void close() { group(1002, "}"); }

    void list(int depth) {
        static constexpr std::array<std::string_view, 13> kKeywords = {
            "box", "sphere", "cone", "cylinder", "torus", "text", "light_source", "prism", "lathe",
            "union", "merge", "difference", "intersection"};
        // The last four keywords hold child lists, so their place in the array matters. At depth 3
        // only the first nine can be drawn, which ends the recursion at four levels.
        const std::string_view keyword = kKeywords[c_.below(depth < 3 ? kKeywords.size() : 9)];
        open(keyword);
        if (keyword == "box" || keyword == "cone" || keyword == "cylinder") numbers(7);
        else if (keyword == "sphere") numbers(4);
        else if (keyword == "torus") numbers(2);
        else if (keyword == "text") item("Hi"), numbers(4);
        else if (keyword == "light_source") numbers(5), item(c_.chance() ? "White" : "Red");
        else if (keyword == "prism" || keyword == "lathe") outline();
        else
            for (unsigned child = 0, children = 1 + c_.below(3); child < children; ++child) list(depth + 1);
        // Up to two modifiers follow the arguments or children, inside the same braces.
        for (unsigned m = 0, count = c_.below(3); m < count; ++m) modifier();
        close();
    }

    void outline() {
        numbers(2);                                  // base and sweep
        group(1040, c_.chance() ? "0" : "2");        // linear or quadratic spline
        // One to six points, with no count written ahead of them.
        for (unsigned p = 0, points = 1 + c_.below(6); p < points; ++p) numbers(2), item("");
    }

    void modifier() {
        switch (c_.below(4)) {
        case 0: open("rotate"), item(std::string(1, "xyz"[c_.below(3)])), numbers(1), close(); break;
        case 1: open("scale"), numbers(1), close(); break;
        case 2: open("translate"), numbers(6), close(); break;
        default: open("photons"), numbers(4), close(); break;
        }
    }

    // Held by reference, so the Choices must outlive the Writer.
    Choices& c_;
    std::string out_;
};

} // namespace

std::string randomDrawing(const uint8_t* data, size_t size) {
    Choices choices(data, size);
    return Writer(choices).drawing();
}

} // namespace vellomar::fuzzing
