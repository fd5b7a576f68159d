/*
 * Writes "mesh" statements, in which each triangle spells out its three corners in full. For a
 * finished MeshModel the exact size is worked out first, and the text is then written straight
 * into a string of that size. MeshGridText instead streams a grid to the output file, keeping just
 * the latest corners and writing a cell's two triangles as soon as its last corner arrives. Both
 * take the text around the corners from the same Pieces.
 */
#include "output/mesh_text.h"

#include "convert/mesh_model.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "foundation/short_text.h"
#include "output/layer_surface.h"


namespace vellomar {
namespace {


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

// Both layouts are built once, on first use, and shared from then on, so the references and the
// separator views stay valid.
const Pieces& piecesOf(MeshLayout layout) {
    static const Pieces vertexPerLine = makePieces(MeshLayout::VertexPerLine);
    static const Pieces trianglePerLine = makePieces(MeshLayout::TrianglePerLine);
    return layout == MeshLayout::VertexPerLine ? vertexPerLine : trianglePerLine;
}

constexpr std::string_view kOpen = "mesh {\n";

} // namespace

// Must agree to the character with writeMeshText, which fills the room without checking it: a
// change to one needs the same change in the other. A triangle has two gaps between corners and
// two separators in each corner, hence 2 and 6; the 1 added to the size is the final "}".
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
    // Coordinates 0, 2, 1: the drawing's z becomes POV-Ray's y.
    auto putCorner = [&](char* to, uint32_t vertex) {
        to = putText(to, mesh.coordinate(vertex, 0));
        to = putText(to, p.separator);
        to = putText(to, mesh.coordinate(vertex, 2));
        to = putText(to, p.separator);
        return putText(to, mesh.coordinate(vertex, 1));
    };
    at = putText(at, kOpen);
    for (const MeshModel::Triangle& t : mesh.triangles()) {
        at = putText(at, p.open);
        at = putCorner(at, t.a);
        at = putText(at, p.between);
        at = putCorner(at, t.b);
        at = putText(at, p.between);
        at = putCorner(at, t.c);
        at = putText(at, p.close);
    }
    at = putText(at, surfaceLine);
    *at++ = '}';
    return at;
}

void appendMeshText(std::string& out, const MeshModel& mesh, MeshLayout layout, std::string_view surfaceLine) {
    const size_t used = out.size();
    // Resizing may move the text, so the pointer to write at is taken afterwards, from the old
    // end.
    out.resize(used + meshTextSize(mesh, layout, surfaceLine));
    writeMeshText(out.data() + used, mesh, layout, surfaceLine);
}

std::string meshText(const MeshModel& mesh, MeshLayout layout, const ConversionOptions& options) {
    std::string text;
    appendMeshText(text, mesh, layout, layerSurfaceLine(mesh.surface.layer, 1, options));
    return text;
}

void MeshGridText::beginGrid(const GridShape& grid) {
    markStart();
    columns_ = grid.columns;
    count_ = 0;
    // A cell reaches from corner D back to A, columns + 1 vertices earlier, so columns + 2 slots
    // hold all of it. With 3 columns, D = 4 needs A = 0, B = 1 and C = 3, which fall in different
    // slots of the 5.
    recent_.resize(grid.columns + 2);
    out_.write(kOpen);
}

void MeshGridText::addVertex(const Point3& point, std::string_view x, std::string_view y, std::string_view z) {
    static_assert(sizeof(Corner::text) >= 3 * kMaxNumberText);
    noteVertex(point);
    const Pieces& p = piecesOf(MeshLayout::TrianglePerLine);
    const size_t index = count_++;
    Corner& corner = recent_[index % recent_.size()];
    char* at = putText(corner.text, x);
    at = putText(at, p.separator);
    at = putText(at, z);
    at = putText(at, p.separator);
    corner.size = static_cast<size_t>(putText(at, y) - corner.text);
    // The first row has no row above it, and the first vertex of a row has no neighbour to its
    // left, so neither completes a cell.
    if (index < columns_ || index % columns_ == 0) return; // the cell is complete with its corner D
    const std::string_view a = recent(index - columns_ - 1).view();
    const std::string_view b = recent(index - columns_).view();
    const std::string_view c = recent(index - 1).view();
    const std::string_view d = corner.view();
    text_.clear();
    // The two triangles are A-B-C and D-B-C, sharing the edge B-C; just the first corner differs.
    for (std::string_view first : {a, d}) {
        text_ += p.open;
        text_ += first;
        text_ += p.between;
        text_ += b;
        text_ += p.between;
        text_ += c;
        text_ += p.close;
    }
    out_.write(text_);
}

// The triangles are already in the file by now, so a mesh that is kept needs only its surface line
// and brace.
void MeshGridText::endGrid(bool hasTriangles) {
    if (!keep(hasTriangles)) return;
    out_.write(surfaceLine_);
    out_.write("}");
}

} // namespace vellomar
