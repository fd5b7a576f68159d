#include "output/mesh_text.h"

#include "convert/layer_surface.h"
#include "convert/mesh_model.h"
#include "foundation/indent.h"

#include <cstring>

namespace vellomar {
namespace {

// Copies a few characters; the pieces of a mesh are mostly shorter than 17, and two overlapping
// fixed-size moves copy those without a library call.
inline char* put(char* to, const char* from, size_t n) {
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}
inline char* put(char* to, std::string_view text) { return put(to, text.data(), text.size()); }

// The texts around the corners, indentation included.
struct Pieces {
    std::string open;           // up to the first corner's "<"
    std::string between;        // from a corner's ">" to the next one's "<"
    std::string close;          // from the last corner's ">" to the end of the triangle block
    std::string_view separator; // between the coordinates of a corner
};

Pieces makePieces(MeshLayout layout) {
    const std::string open = indent(1) + "triangle {\n" + indent(2) + "<";
    const std::string close = ">\n" + indent(1) + "}\n";
    if (layout == MeshLayout::VertexPerLine) return {open, ">\n" + indent(2) + "<", close, ", "};
    return {open, ">,<", close, ","};
}

const Pieces& piecesOf(MeshLayout layout) {
    static const Pieces vertexPerLine = makePieces(MeshLayout::VertexPerLine);
    static const Pieces trianglePerLine = makePieces(MeshLayout::TrianglePerLine);
    return layout == MeshLayout::VertexPerLine ? vertexPerLine : trianglePerLine;
}

constexpr std::string_view kOpen = "mesh {\n";

} // namespace

size_t meshTextSize(const MeshModel& mesh, MeshLayout layout, std::string_view surfaceLine) {
    const Pieces& p = piecesOf(layout);
    const size_t perTriangle = p.open.size() + 2 * p.between.size() + p.close.size() + 6 * p.separator.size();
    size_t size = kOpen.size() + surfaceLine.size() + 1;
    for (const MeshModel::Triangle& t : mesh.triangles())
        size += perTriangle + mesh.coordinates(t.a).size() + mesh.coordinates(t.b).size() + mesh.coordinates(t.c).size();
    return size;
}

char* writeMeshText(char* at, const MeshModel& mesh, MeshLayout layout, std::string_view surfaceLine) {
    const Pieces& p = piecesOf(layout);
    auto putCorner = [&](char* to, uint32_t vertex) {
        to = put(to, mesh.coordinate(vertex, 0));
        to = put(to, p.separator);
        to = put(to, mesh.coordinate(vertex, 2));
        to = put(to, p.separator);
        return put(to, mesh.coordinate(vertex, 1));
    };
    at = put(at, kOpen);
    for (const MeshModel::Triangle& t : mesh.triangles()) {
        at = put(at, p.open);
        at = putCorner(at, t.a);
        at = put(at, p.between);
        at = putCorner(at, t.b);
        at = put(at, p.between);
        at = putCorner(at, t.c);
        at = put(at, p.close);
    }
    at = put(at, surfaceLine);
    *at++ = '}';
    return at;
}

void appendMeshText(std::string& out, const MeshModel& mesh, MeshLayout layout, std::string_view surfaceLine) {
    const size_t used = out.size();
    out.resize(used + meshTextSize(mesh, layout, surfaceLine));
    writeMeshText(out.data() + used, mesh, layout, surfaceLine);
}

std::string meshText(const MeshModel& mesh, MeshLayout layout, const ConversionOptions& options) {
    std::string text;
    appendMeshText(text, mesh, layout, layerSurfaceLine(mesh.surface.layer, 1, options));
    return text;
}

} // namespace vellomar
