#pragma once

#include "convert/flat_triangle.h"

#include <cstddef>
#include <string_view>

namespace vellomar {
class Record;
class RecordSource;

// The shape of a polygon mesh: M x N vertices, vertex (r - 1) N + c (from 1) at row r, column c.
// A mesh closed in M (or N) has a further row (column) of cells that joins its last row (column)
// to its first.
struct GridShape {
    size_t rows = 0, columns = 0;
    bool closedM = false, closedN = false;
};

// The vertices (numbered from 1) of the cells of the grid, in the order they are written: row by
// row, each row's cells from its first column, a closing cell last in its row and the closing row
// last. Each cell gives two triangles, A-B-C and D-B-C.
template <typename Visit>
void forEachGridCell(const GridShape& grid, Visit visit) {
    const size_t m = grid.rows, n = grid.columns;
    if (m < 2 || n < 2) return;
    const size_t rows = grid.closedM ? m : m - 1, columns = grid.closedN ? n : n - 1;
    for (size_t r = 1; r <= rows; ++r) {
        const size_t next = r % m; // the row after row r, from 0
        for (size_t c = 1; c <= columns; ++c) {
            const size_t after = c % n + 1; // the column after column c, from 1
            visit((r - 1) * n + c, (r - 1) * n + after, next * n + c, next * n + after);
        }
    }
}
inline size_t gridCellCount(const GridShape& grid) {
    if (grid.rows < 2 || grid.columns < 2) return 0;
    return (grid.closedM ? grid.rows : grid.rows - 1) * (grid.closedN ? grid.columns : grid.columns - 1);
}

// Where a polygon mesh goes while its converter reads it. A mesh may be far too large to hold
// (1000 x 1000 vertices), so it is handed on vertex by vertex in the DXF order, row after row of
// N vertices, each vertex's point and its coordinates as they are written.
class GridSink {
public:
    virtual ~GridSink() = default;
    // Before the first vertex of a grid of at least 2 x 2 vertices.
    virtual void beginGrid(const GridShape& grid) = 0;
    // The next vertex; x, y, z in the drawing's axes.
    virtual void addVertex(const Point3& point, std::string_view x, std::string_view y, std::string_view z) = 0;
    // After the last vertex. Without triangles (every triangle of the open grid's cells without
    // area once written) the mesh is to be taken back: POV-Ray refuses a mesh without triangles.
    virtual void endGrid(bool hasTriangles) = 0;
};

// A polygon-mesh POLYLINE (its header record just read) as a grid of M x N vertices, each vertex
// read and written in single precision (a missing coordinate group reads as 0). Reads its vertex
// records and the SEQEND from `records`, so the next record read is the entity after the mesh; the
// header is not used once the first vertex is read. Only the first M x N vertices go to the sink.
// With `closedCells`, a mesh closed in M or N (group 70 bits 1 and 32) gets its closing cells.
// False for a mesh without triangles: M or N below 2 (the sink then hears nothing), or every
// triangle without area. Fewer vertex records than M x N is SubscriptOutOfRange; the end of the
// section before the SEQEND is BadInput.
bool convertPolyMesh(const Record& header, RecordSource& records, GridSink& sink, bool closedCells = false);

} // namespace vellomar
