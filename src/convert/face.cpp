#include "convert/face.h"

#include "convert/flat_triangle.h"
#include "convert/group_numbers.h"
#include "convert/layer_surface.h"
#include "dxf/group_value.h"
#include "shell/indent.h"
#include "shell/numbers.h"

#include <cstring>

namespace vellomar {
namespace {

// The layer, then the corners in slot order (DXF corners 2, 1, 3, 4), each as x, z, y: the
// drawing's up axis becomes POV-Ray's second coordinate.
constexpr std::string_view kGroups[] = {"8",  "11", "31", "21", "10", "30", "20",
                                        "12", "32", "22", "13", "33", "23"};
constexpr GroupCodeSet kGroupSet(kGroups);
constexpr int kSlots = 4;

using Corner = double[3];

bool sameCorner(const Corner& a, const Corner& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// A face needs three distinct corners: one pair of equal corners still leaves a triangle.
bool hasTooFewCorners(const Corner (&corners)[kSlots]) {
    int doubled = 0;
    for (int i = 0; i < kSlots; ++i) {
        for (int j = 0; j < kSlots; ++j) {
            if (i != j && sameCorner(corners[i], corners[j])) {
                ++doubled;
                break;
            }
        }
    }
    return doubled > 2;
}

// Corners that lie on one line, or that the 15 digits written make equal, leave both triangles
// without area, and POV-Ray refuses such a mesh.
bool isDegenerate(const Corner (&corners)[kSlots]) {
    constexpr double kRounding = 5e-15; // half a unit of the 15th significant digit
    return hasTooFewCorners(corners) || (mayBeFlatWhenWritten(corners[0], corners[1], corners[2], kRounding) &&
                                         mayBeFlatWhenWritten(corners[1], corners[2], corners[3], kRounding));
}

// A fixed piece of the mesh text with room to spare, so that it is copied in one fixed-size move.
struct Piece {
    static constexpr size_t kRoom = 32;
    char text[kRoom] = {};
    size_t size = 0;

    explicit Piece(const std::string& from) : size(from.size()) { from.copy(text, kRoom); }
};

// The lines of the mesh around its vertices, indentation included.
struct MeshLines {
    Piece triangle{indent(1) + "triangle {\n"};
    Piece vertex{indent(2)};
    Piece end{indent(1) + "}\n"};
};

const MeshLines& meshLines() {
    static const MeshLines lines;
    return lines;
}

// The buffer written to has Piece::kRoom characters to spare.
char* put(char* at, const Piece& piece) {
    std::memcpy(at, piece.text, Piece::kRoom);
    return at + piece.size;
}

// Copies text written earlier into the same buffer, 16 characters at a time: more than 16
// written characters follow it, and the buffer has room to spare at the end.
char* putAgain(char* at, const char* from, const char* to) {
    size_t size = static_cast<size_t>(to - from);
    for (size_t i = 0; i < size; i += 16) std::memcpy(at + i, from + i, 16);
    return at + size;
}

} // namespace

std::string convert3DFace(std::string_view record, Host& host) {
    std::string text;
    appendConvert3DFace(text, record, host);
    return text;
}

std::optional<std::string_view> appendConvert3DFace(std::string& out, std::string_view record, Host& host) {
    std::string_view values[std::size(kGroups)];
    kGroupSet.find(record, values);

    // The mesh text is written as the corners are read; slots 1 and 2 stand in both triangles,
    // and are copied from the first into the second.
    const MeshLines& lines = meshLines();
    constexpr size_t kVertexRoom = 3 * kMaxNumberText + 6; // "<x, z, y>"
    constexpr size_t kTriangleRoom = 3 * (Piece::kRoom + kVertexRoom + 1) + 2 * Piece::kRoom;
    char mesh[8 + 2 * kTriangleRoom + Piece::kRoom];
    Corner corners[kSlots];
    const char* starts[kSlots];
    const char* ends[kSlots];
    auto putVertex = [&](char* at, int slot) {
        at = put(at, lines.vertex);
        starts[slot] = at;
        *at++ = '<';
        for (int axis = 0; axis < 3; ++axis) {
            size_t group = 1 + static_cast<size_t>(slot * 3 + axis);
            if (axis > 0) {
                *at++ = ',';
                *at++ = ' ';
            }
            DoubleText number = writeGroupDouble(at, kGroups[group], values[group]);
            corners[slot][axis] = number.value;
            at = number.end;
        }
        *at++ = '>';
        ends[slot] = at;
        *at++ = '\n';
        return at;
    };
    std::memcpy(mesh, "mesh {\n", 7);
    char* at = put(mesh + 7, lines.triangle);
    for (int slot = 0; slot < 3; ++slot) at = putVertex(at, slot);
    at = put(at, lines.end);
    at = put(at, lines.triangle);
    for (int slot = 1; slot < 3; ++slot) {
        at = put(at, lines.vertex);
        at = putAgain(at, starts[slot], ends[slot]);
        *at++ = '\n';
    }
    at = putVertex(at, 3);
    at = put(at, lines.end);
    if (isDegenerate(corners)) return std::nullopt;

    out.append(mesh, at);
    appendLayerSurfaceLine(out, values[0], 1, host);
    out += '}';
    return values[0];
}

} // namespace vellomar
