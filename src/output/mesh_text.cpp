#include "output/mesh_text.h"

#include "convert/layer_surface.h"
#include "convert/mesh_model.h"
#include "foundation/indent.h"

namespace vellomar {
namespace {

// The texts around the corners, indentation included.
struct Pieces {
    std::string open;    // up to the first corner's "<"
    std::string between; // from a corner's ">" to the next one's "<"
    std::string close;   // from the last corner's ">" to the end of the triangle block
    std::string_view separator; // between the coordinates of a corner
};

Pieces pieces(MeshLayout layout) {
    const std::string vertexIndent = indent(2);
    const std::string close = ">\n" + indent(1) + "}\n";
    if (layout == MeshLayout::VertexPerLine)
        return {indent(1) + "triangle {\n" + vertexIndent + "<", ">\n" + vertexIndent + "<", close, ", "};
    return {indent(1) + "triangle {\n" + vertexIndent + "<", ">,<", close, ","};
}

const Pieces& piecesOf(MeshLayout layout) {
    static const Pieces vertexPerLine = pieces(MeshLayout::VertexPerLine);
    static const Pieces trianglePerLine = pieces(MeshLayout::TrianglePerLine);
    return layout == MeshLayout::VertexPerLine ? vertexPerLine : trianglePerLine;
}

size_t cornerSize(const MeshModel& mesh, uint32_t vertex) {
    return mesh.coordinate(vertex, 0).size() + mesh.coordinate(vertex, 1).size() + mesh.coordinate(vertex, 2).size();
}

} // namespace

void appendMeshText(std::string& out, const MeshModel& mesh, MeshLayout layout, const ConversionOptions& options) {
    const Pieces& p = piecesOf(layout);
    const auto& triangles = mesh.triangles();
    // A large mesh is a large text: its size is reckoned first, so that it is made only once.
    if (triangles.size() > 2) {
        size_t size = out.size() + 16 + 64;
        const size_t perTriangle = p.open.size() + 2 * p.between.size() + p.close.size() + 6 * p.separator.size();
        for (const MeshModel::Triangle& t : triangles)
            size += perTriangle + cornerSize(mesh, t.a) + cornerSize(mesh, t.b) + cornerSize(mesh, t.c);
        out.reserve(size);
    }
    auto appendCorner = [&](uint32_t vertex) {
        out += mesh.coordinate(vertex, 0);
        out += p.separator;
        out += mesh.coordinate(vertex, 2);
        out += p.separator;
        out += mesh.coordinate(vertex, 1);
    };
    out += "mesh {\n";
    for (const MeshModel::Triangle& t : triangles) {
        out += p.open;
        appendCorner(t.a);
        out += p.between;
        appendCorner(t.b);
        out += p.between;
        appendCorner(t.c);
        out += p.close;
    }
    appendLayerSurfaceLine(out, mesh.layer, 1, options);
    out += '}';
}

} // namespace vellomar
