#include "convert/face.h"

#include "convert/group_numbers.h"
#include "convert/layer_surface.h"
#include "dxf/group_value.h"
#include "shell/indent.h"
#include "shell/numbers.h"

namespace vellomar {
namespace {

// The layer, then the corners in slot order (DXF corners 2, 1, 3, 4), each as x, z, y: the
// drawing's up axis becomes POV-Ray's second coordinate.
constexpr std::string_view kGroups[] = {"8",  "11", "31", "21", "10", "30", "20",
                                        "12", "32", "22", "13", "33", "23"};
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

// The vertex texts of the four slots, one after another; slot i spans ends[i] to ends[i + 1].
struct VertexTexts {
    std::string text;
    size_t ends[kSlots + 1] = {};

    std::string_view slot(int i) const { return std::string_view(text).substr(ends[i], ends[i + 1] - ends[i]); }
};

void appendTriangle(std::string& out, const VertexTexts& vertices, int first) {
    appendIndent(out, 1);
    out += "triangle {\n";
    for (int slot = first; slot < first + 3; ++slot) {
        appendIndent(out, 2);
        out += vertices.slot(slot);
        out += '\n';
    }
    appendIndent(out, 1);
    out += "}\n";
}

} // namespace

std::string convert3DFace(std::string_view record, Host& host) {
    std::string_view values[std::size(kGroups)];
    getGroupValues(kGroups, record, values);
    Corner corners[kSlots];
    for (int slot = 0; slot < kSlots; ++slot)
        for (int axis = 0; axis < 3; ++axis) {
            size_t group = 1 + static_cast<size_t>(slot * 3 + axis);
            corners[slot][axis] = groupDouble(kGroups[group], values[group]);
        }
    if (isDegenerate(corners)) return {};

    // Slots 1 and 2 stand in both triangles: each vertex is formatted once.
    VertexTexts vertices;
    vertices.text.reserve(128);
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string& vertex = vertices.text;
        vertex += '<';
        appendDouble(vertex, corners[slot][0]);
        vertex += ", ";
        appendDouble(vertex, corners[slot][1]);
        vertex += ", ";
        appendDouble(vertex, corners[slot][2]);
        vertex += '>';
        vertices.ends[slot + 1] = vertex.size();
    }

    std::string text;
    text.reserve(256);
    text += "mesh {\n";
    appendTriangle(text, vertices, 0);
    appendTriangle(text, vertices, 1);
    appendLayerSurfaceLine(text, values[0], 1, host);
    text += '}';
    return text;
}

} // namespace vellomar
