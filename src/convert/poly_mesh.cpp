#include "convert/poly_mesh.h"

#include "convert/flat_triangle.h"
#include "convert/group_numbers.h"
#include "dxf/code_slots.h"
#include "dxf/record_source.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <vector>

namespace vellomar {
namespace {

constexpr std::array<int, 3> kVertexCodes = {10, 20, 30};
constexpr CodeSlots<3> kVertexSlots(kVertexCodes);

[[noreturn]] void throwMissingVertex(size_t number, size_t rows, size_t columns, size_t count, long meshLine) {
    throw ConversionError(ErrorKind::SubscriptOutOfRange,
                          "vertex " + std::to_string(number) + " of the " + std::to_string(rows) + " x " +
                              std::to_string(columns) + " mesh at DXF line " + std::to_string(meshLine) +
                              " is missing (it has " + std::to_string(count) + ")");
}

// The first vertex (from 1) that the triangles name and the mesh lacks, in the order they are written.
size_t firstMissingVertex(size_t m, size_t n, size_t count) {
    for (size_t r = 1; r < m; ++r) {
        for (size_t c = 1; c < n; ++c) {
            GridCell cell = gridCell(n, r, c);
            for (size_t v : {cell.a, cell.b, cell.c, cell.d, cell.b, cell.c})
                if (v > count) return v;
        }
    }
    return count + 1;
}

// Whether some triangle of the grid has an area once written, looked at as the vertices arrive:
// a cell is complete with its corner D, and its other corners lie at most N + 1 vertices back.
class AreaSearch {
public:
    explicit AreaSearch(size_t columns) : columns_(columns), recent_(columns + 2) {}

    bool found() const { return found_; }

    // Vertex `index` (from 0) of the grid.
    void add(size_t index, const Point3& point) {
        if (found_) return;
        recent_[index % recent_.size()] = point;
        if (index < columns_ || index % columns_ == 0) return; // the first row, the first column
        constexpr double kRounding = 5e-7; // half a unit of the 7th significant digit
        const Point3& b = at(index - columns_);
        const Point3& c = at(index - 1);
        found_ = !mayBeFlatWhenWritten(at(index - columns_ - 1), b, c, kRounding) ||
                 !mayBeFlatWhenWritten(point, b, c, kRounding);
    }

private:
    const Point3& at(size_t index) const { return recent_[index % recent_.size()]; }

    size_t columns_;
    std::vector<Point3> recent_; // the last N + 2 vertices, by index modulo N + 2
    bool found_ = false;
};

} // namespace

bool convertPolyMesh(const Record& header, RecordSource& records, GridSink& sink) {
    const long meshLine = header.line();
    const int rows = groupInt16(71, header.value(71));
    const int columns = groupInt16(72, header.value(72));
    const bool hasCells = rows >= 2 && columns >= 2;
    const size_t m = hasCells ? static_cast<size_t>(rows) : 0;
    const size_t n = hasCells ? static_cast<size_t>(columns) : 0;
    const size_t needed = m * n;
    AreaSearch area(n);
    if (hasCells) sink.beginGrid(m, n);

    // Every record before the SEQEND is a vertex, whatever its type. Each is converted, but only
    // the M x N vertices of the grid are kept.
    char text[3][kMaxNumberText];
    size_t read = 0;
    for (;;) {
        const Record& record = records.next();
        std::string_view type = record.type();
        if (type == "SEQEND") break;
        // Without this the end of the section would be taken for a vertex that lacks its x.
        if (type == "ENDSEC")
            throw ConversionError(ErrorKind::BadInput, "the mesh at DXF line " + std::to_string(meshLine) +
                                                           " has no SEQEND before the end of its section");
        std::string_view values[3];
        kVertexSlots.find(record, values);
        Point3 point;
        std::string_view written[3];
        try {
            for (size_t axis = 0; axis < 3; ++axis) {
                SingleText number = writeGroupSingle(text[axis], kVertexCodes[axis], values[axis]);
                point[axis] = number.value;
                written[axis] = std::string_view(text[axis], static_cast<size_t>(number.end - text[axis]));
            }
        } catch (ConversionError& error) {
            error.locate(type, record.line()); // the vertex, not the mesh
            throw;
        }
        if (read < needed) {
            area.add(read, point);
            sink.addVertex(written[0], written[1], written[2]);
        }
        ++read;
    }
    if (!hasCells) return false;
    if (read < needed) throwMissingVertex(firstMissingVertex(m, n, read), m, n, read, meshLine);
    sink.endGrid(area.found());
    return area.found();
}

} // namespace vellomar
