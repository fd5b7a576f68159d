#include "convert/poly_mesh.h"

#include "convert/group_numbers.h"
#include "convert/polyline_vertices.h"
#include "dxf/code_slots.h"
#include "dxf/record_source.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <vector>

namespace vellomar {
namespace {

constexpr std::array<int, 3> kVertexCodes = {10, 20, 30};
constexpr CodeSlots<3> kVertexSlots(kVertexCodes);

// The mesh's entity and place are the error's location, which the caller fills in.
[[noreturn]] void throwMissingVertex(size_t number, const GridShape& grid, size_t count) {
    throw ConversionError(ErrorKind::SubscriptOutOfRange,
                          "vertex " + std::to_string(number) + " of the " + std::to_string(grid.rows) + " x " +
                              std::to_string(grid.columns) + " mesh is missing (it has " + std::to_string(count) + ")");
}

// The first vertex (from 1) that the triangles name and the mesh lacks, in the order they are written.
size_t firstMissingVertex(const GridShape& grid, size_t count) {
    size_t missing = 0;
    forEachGridCell(grid, [&](size_t a, size_t b, size_t c, size_t d) {
        for (size_t v : {a, b, c, d, b, c})
            if (missing == 0 && v > count) missing = v;
    });
    return missing != 0 ? missing : count + 1;
}

// Whether some triangle of the open grid's cells has an area once written, looked at as the
// vertices arrive: a cell is complete with its corner D, and its other corners lie at most N + 1
// vertices back. (The closing cells of a closed mesh add to a mesh that has an area already.)
class AreaSearch {
public:
    explicit AreaSearch(size_t columns) : columns_(columns), recent_(columns + 2) {}

    bool found() const { return found_; }

    // Vertex `index` (from 0) of the grid.
    void add(size_t index, const Point3& point) {
        if (found_) return;
        recent_[index % recent_.size()] = point;
        if (index < columns_ || index % columns_ == 0) return; // the first row, the first column
        const Point3& b = at(index - columns_);
        const Point3& c = at(index - 1);
        found_ = !mayBeFlatWhenWritten(at(index - columns_ - 1), b, c, kSingleRounding) ||
                 !mayBeFlatWhenWritten(point, b, c, kSingleRounding);
    }

private:
    const Point3& at(size_t index) const { return recent_[index % recent_.size()]; }

    size_t columns_;
    std::vector<Point3> recent_; // the last N + 2 vertices, by index modulo N + 2
    bool found_ = false;
};

} // namespace

bool convertPolyMesh(const Record& header, RecordSource& records, GridSink& sink, bool closedCells) {
    const int rows = groupInt16(71, header.value(71));
    const int columns = groupInt16(72, header.value(72));
    const bool hasCells = rows >= 2 && columns >= 2;
    GridShape grid;
    if (hasCells) {
        grid.rows = static_cast<size_t>(rows);
        grid.columns = static_cast<size_t>(columns);
    }
    if (closedCells) {
        const int bits = groupInt16OrZero(70, header.value(70));
        grid.closedM = bits & 1;
        grid.closedN = bits & 32;
    }
    const size_t needed = grid.rows * grid.columns;
    AreaSearch area(grid.columns);
    if (hasCells) sink.beginGrid(grid);

    // Every record before the SEQEND is a vertex, whatever its type. Each is converted, but only
    // the M x N vertices of the grid are kept.
    char text[3][kMaxNumberText];
    size_t read = 0;
    while (const Record* vertex = nextVertex(records, "mesh")) {
        const Record& record = *vertex;
        std::string_view values[3];
        kVertexSlots.find(record, values);
        Point3 point;
        std::string_view written[3];
        try {
            for (size_t axis = 0; axis < 3; ++axis) {
                SingleText number = writeCoordinateSingle(text[axis], kVertexCodes[axis], values[axis]);
                point[axis] = number.value;
                written[axis] = std::string_view(text[axis], static_cast<size_t>(number.end - text[axis]));
            }
        } catch (ConversionError& error) {
            error.locate(record.type(), record.place()); // the vertex, not the mesh
            throw;
        }
        if (read < needed) {
            area.add(read, point);
            sink.addVertex(point, written[0], written[1], written[2]);
        }
        ++read;
    }
    if (!hasCells) return false;
    if (read < needed) throwMissingVertex(firstMissingVertex(grid, read), grid, read);
    sink.endGrid(area.found());
    return area.found();
}

} // namespace vellomar
