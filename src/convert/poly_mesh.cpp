#include "convert/poly_mesh.h"

#include "convert/flat_triangle.h"
#include "convert/group_numbers.h"
#include "convert/mesh_model.h"
#include "convert/polyline_vertices.h"
#include "dxf/code_slots.h"
#include "dxf/record_source.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <algorithm>

namespace vellomar {
namespace {

constexpr std::array<int, 3> kVertexCodes = {10, 20, 30};
constexpr CodeSlots<3> kVertexSlots(kVertexCodes);
// Room reserved up front at most, whatever M and N claim.
constexpr size_t kReserveLimit = size_t{1} << 16;

// The cells of an M x N grid; a mesh closed in M (or N) has a further row (column) of cells that
// joins its last row (column) to its first.
struct Grid {
    size_t m, n;
    bool closedM = false, closedN = false;
};

// Visits the cells of the grid: vertex (r - 1) * N + c (from 1) is row r, column c, and each cell
// is split along its diagonal B-C.
template <typename Visit>
void forEachCell(const Grid& grid, Visit visit) {
    const size_t m = grid.m, n = grid.n;
    const size_t rows = grid.closedM ? m : m - 1, columns = grid.closedN ? n : n - 1;
    for (size_t r = 1; r <= rows && m >= 2; ++r) {
        const size_t next = r % m; // the row after row r, from 0
        for (size_t c = 1; c <= columns && n >= 2; ++c) {
            const size_t after = c % n + 1; // the column after column c, from 1
            visit((r - 1) * n + c, (r - 1) * n + after, next * n + c, next * n + after);
        }
    }
}

[[noreturn]] void throwMissingVertex(size_t number, size_t rows, size_t columns, size_t count,
                                     const InputPlace& meshPlace) {
    throw ConversionError(ErrorKind::SubscriptOutOfRange,
                          "vertex " + std::to_string(number) + " of the " + std::to_string(rows) + " x " +
                              std::to_string(columns) + " mesh at " + meshPlace.text() +
                              " is missing (it has " + std::to_string(count) + ")");
}

// The first vertex (from 1) that the triangles name and the mesh lacks, in the order they are written.
size_t firstMissingVertex(const Grid& grid, size_t count) {
    size_t missing = 0;
    forEachCell(grid, [&](size_t a, size_t b, size_t c, size_t d) {
        for (size_t v : {a, b, c, d, b, c})
            if (missing == 0 && v > count) missing = v;
    });
    return missing;
}

} // namespace

bool convertPolyMesh(const Record& header, RecordSource& records, MeshModel& mesh, bool closedCells) {
    const InputPlace meshPlace = header.place();
    mesh.clear();
    mesh.surface = readSurface(header);
    const int rows = groupInt16(71, header.value(71));
    const int columns = groupInt16(72, header.value(72));
    const bool hasCells = rows >= 2 && columns >= 2;
    const size_t m = hasCells ? static_cast<size_t>(rows) : 0;
    const size_t n = hasCells ? static_cast<size_t>(columns) : 0;
    const size_t needed = m * n;
    Grid grid{m, n};
    if (closedCells) {
        std::string_view flags = header.value(70);
        const int bits = flags.empty() ? 0 : groupInt16(70, flags);
        grid.closedM = bits & 1;
        grid.closedN = bits & 32;
    }
    mesh.reserve(std::min(needed, kReserveLimit), std::min(2 * needed, kReserveLimit), 24);

    // Every record before the SEQEND is a vertex, whatever its type. Each is converted, but only
    // the M x N vertices of the grid are kept.
    std::string text[3];
    size_t read = 0;
    while (const Record* vertex = nextVertex(records, "mesh", meshPlace)) {
        const Record& record = *vertex;
        std::string_view type = record.type();
        std::string_view values[3];
        kVertexSlots.find(record, values);
        MeshModel::Point point;
        try {
            for (size_t axis = 0; axis < 3; ++axis) {
                float value = coordinateSingle(kVertexCodes[axis], values[axis]);
                point[axis] = value;
                text[axis].clear();
                appendSingle(text[axis], value);
            }
        } catch (ConversionError& error) {
            error.locate(type, record.place()); // the vertex, not the mesh
            throw;
        }
        if (++read <= needed) {
            mesh.addPoint(point);
            for (const std::string& coordinate : text) mesh.addCoordinate(coordinate);
        }
    }
    if (!hasCells) return false;
    const size_t count = mesh.vertexCount();
    if (count < needed) throwMissingVertex(firstMissingVertex(grid, count), m, n, count, meshPlace);

    // POV-Ray refuses a mesh whose triangles all lack an area, as when every vertex lies on one line.
    constexpr double kRounding = 5e-7; // half a unit of the 7th significant digit
    bool anyArea = false;
    forEachCell(grid, [&](size_t a, size_t b, size_t c, size_t d) {
        if (anyArea) return;
        const auto& pb = mesh.point(b - 1);
        const auto& pc = mesh.point(c - 1);
        anyArea = !mayBeFlatWhenWritten(mesh.point(a - 1), pb, pc, kRounding) ||
                  !mayBeFlatWhenWritten(mesh.point(d - 1), pb, pc, kRounding);
    });
    if (!anyArea) {
        mesh.clear();
        return false;
    }
    forEachCell(grid, [&](size_t a, size_t b, size_t c, size_t d) {
        auto index = [](size_t number) { return static_cast<uint32_t>(number - 1); };
        mesh.addTriangle(index(a), index(b), index(c));
        mesh.addTriangle(index(d), index(b), index(c));
    });
    return true;
}

} // namespace vellomar
