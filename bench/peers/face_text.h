// The text vellomar-cli writes for one 3DFACE, for the peer converters: a mesh of two triangles
// from DXF corners 2, 1, 3 and 1, 3, 4, each point <x, z, y>, then the layer's surface line.
// Face texts are separated by CR LF, as in the include file.
#pragma once

#include "../text_output.h"

#include <charconv>
#include <cstdio>
#include <string_view>

struct Corner {
    double x, y, z;
    bool operator==(const Corner&) const = default;
};

class FaceTextWriter {
public:
    // With singlePrecision the values are written in the shortest form that reads back as the same
    // float: a peer that holds floats cannot know more digits than that.
    FaceTextWriter(std::FILE* file, bool singlePrecision) : out_(file), singlePrecision_(singlePrecision) {}

    // Leaves out a face with fewer than three distinct corners, as the converter does.
    void write(const Corner (&dxf)[4], std::string_view layer) {
        ++faces_;
        const Corner slot[4] = {dxf[1], dxf[0], dxf[2], dxf[3]};
        int doubled = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (i != j && slot[i] == slot[j]) {
                    ++doubled;
                    break;
                }
            }
        }
        if (doubled > 2) return;
        out_.append("mesh {\n");
        for (int first = 0; first < 2; ++first) {
            out_.append("     triangle {\n");
            for (int i = first; i < first + 3; ++i) {
                out_.append("          <");
                number(slot[i].x);
                out_.append(", ");
                number(slot[i].z);
                out_.append(", ");
                number(slot[i].y);
                out_.append(">\n");
            }
            out_.append("     }\n");
        }
        if (layer == "GLASS") {
            out_.append("     material { GLASS }\n");
        } else if (layer != "0") {
            out_.append("     texture { ");
            out_.append(layer);
            out_.append(" }\n");
        }
        out_.append("}\r\n");
    }

    long faces() const { return faces_; }
    // The output, for a peer that writes other statements between the faces.
    TextOutput& output() { return out_; }

private:
    // the converter's double format: at most 15 significant digits, no point on whole values
    void number(double value) {
        char digits[32];
        if (value == 0) value = 0; // no "-0"
        auto res = singlePrecision_ ? std::to_chars(digits, digits + sizeof digits, static_cast<float>(value))
                                    : std::to_chars(digits, digits + sizeof digits, value,
                                                    std::chars_format::general, 15);
        out_.append(std::string_view(digits, static_cast<size_t>(res.ptr - digits)));
    }

    TextOutput out_;
    bool singlePrecision_;
    long faces_ = 0;
};

// The frame of a peer program: PROGRAM DRAWING.dxf OUTPUT.inc. `convert(drawing, writer)` reads
// the drawing and writes its faces; it returns false after printing why it could not.
template <typename Convert>
int runPeer(int argc, char** argv, const char* program, bool singlePrecision, Convert convert) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DRAWING.dxf OUTPUT.inc\n", program);
        return 2;
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file) {
        std::perror(argv[2]);
        return 1;
    }
    long faces = 0;
    {
        FaceTextWriter writer(file, singlePrecision);
        if (!convert(argv[1], writer)) return 1;
        faces = writer.faces();
    }
    if (std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    std::printf("read %ld faces\n", faces);
    return 0;
}
