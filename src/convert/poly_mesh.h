#pragma once

#include <cstddef>
#include <string_view>

namespace vellomar {
class Record;
class RecordSource;

// Where a polygon mesh goes while its converter reads it. A mesh may be far too large to hold
// (1000 x 1000 vertices), so it is handed on vertex by vertex in the DXF order, row after row of
// N vertices, each vertex's coordinates as they are written.
class GridSink {
public:
    virtual ~GridSink() = default;
    // Before the first vertex of a grid of rows x columns vertices, both at least 2.
    virtual void beginGrid(size_t rows, size_t columns) = 0;
    // The next vertex; x, y, z in the drawing's axes.
    virtual void addVertex(std::string_view x, std::string_view y, std::string_view z) = 0;
    // After the last vertex. Without triangles (every triangle without area once written) the
    // mesh is to be taken back: POV-Ray refuses a mesh without triangles.
    virtual void endGrid(bool hasTriangles) = 0;
};

// A polygon-mesh POLYLINE (its header record just read) as a grid of M x N vertices, two triangles
// per cell (A-B-C, then D-B-C, with A = (r - 1) N + c, B = A + 1, C = r N + c, D = C + 1 numbered
// from 1), each vertex read and written in single precision. Reads its vertex records and the
// SEQEND from `records`, so the next record read is the entity after the mesh; the header is not
// used once the first vertex is read. Only the first M x N vertices go to the sink. False for a
// mesh without triangles: M or N below 2 (the sink then hears nothing), or every triangle without
// area. Fewer vertex records than M x N is SubscriptOutOfRange; the end of the section before the
// SEQEND is BadInput.
bool convertPolyMesh(const Record& header, RecordSource& records, GridSink& sink);

// The vertices (numbered from 1) of cell (r, c) of a grid with N columns, in the order above.
struct GridCell {
    size_t a, b, c, d;
};
inline GridCell gridCell(size_t columns, size_t r, size_t c) {
    const size_t a = (r - 1) * columns + c;
    const size_t below = r * columns + c;
    return {a, a + 1, below, below + 1};
}

} // namespace vellomar
