#include "convert/face.h"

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
bool isDegenerate(const Corner (&corners)[kSlots]) {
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

// The lines of the mesh around its vertices, indentation included.
struct MeshLines {
    std::string triangle = indent(1) + "triangle {\n";
    std::string vertex = indent(2);
    std::string end = indent(1) + "}\n";
};

const MeshLines& meshLines() {
    static const MeshLines lines;
    return lines;
}

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The vertex texts "<x, z, y>" of the four slots, one after another; slot i spans ends[i] to
// ends[i + 1]. Room for any four: each number takes at most kMaxNumberText characters.
struct VertexTexts {
    char text[kSlots * (3 * kMaxNumberText + 6)];
    char* ends[kSlots + 1];

    std::string_view slot(int i) const { return std::string_view(ends[i], static_cast<size_t>(ends[i + 1] - ends[i])); }
};

char* putTriangle(char* at, const VertexTexts& vertices, int first) {
    const MeshLines& lines = meshLines();
    at = put(at, lines.triangle);
    for (int slot = first; slot < first + 3; ++slot) {
        at = put(at, lines.vertex);
        at = put(at, vertices.slot(slot));
        *at++ = '\n';
    }
    return put(at, lines.end);
}

} // namespace

std::string convert3DFace(std::string_view record, Host& host) {
    std::string_view values[std::size(kGroups)];
    kGroupSet.find(record, values);

    // Each vertex is formatted once, as it is read: slots 1 and 2 stand in both triangles.
    Corner corners[kSlots];
    VertexTexts vertices;
    char* at = vertices.text;
    vertices.ends[0] = at;
    for (int slot = 0; slot < kSlots; ++slot) {
        *at++ = '<';
        for (int axis = 0; axis < 3; ++axis) {
            size_t group = 1 + static_cast<size_t>(slot * 3 + axis);
            if (axis > 0) at = put(at, ", ");
            DoubleText number = writeGroupDouble(at, kGroups[group], values[group]);
            corners[slot][axis] = number.value;
            at = number.end;
        }
        *at++ = '>';
        vertices.ends[slot + 1] = at;
    }
    if (isDegenerate(corners)) return {};

    char mesh[sizeof vertices.text * 2 + 256];
    at = put(mesh, "mesh {\n");
    at = putTriangle(at, vertices, 0);
    at = putTriangle(at, vertices, 1);
    std::string text;
    text.reserve(static_cast<size_t>(at - mesh) + 64);
    text.append(mesh, at);
    appendLayerSurfaceLine(text, values[0], 1, host);
    text += '}';
    return text;
}

} // namespace vellomar
