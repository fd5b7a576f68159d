/*
 * Adds computed points and faces to a mesh model, dropping triangles that may lose their area in
 * writing.
 */
#include "convert/mesh_builder.h"

#include "convert/flat_triangle.h"
#include "foundation/numbers.h"

namespace vellomar {

uint32_t MeshBuilder::vertex(const Vec3& point) {
    // The three texts must be added in x, y, z order, since the model finds them by position.
    for (double coordinate : point) mesh_.endCoordinate(writeDouble(mesh_.coordinateRoom(), coordinate));
    mesh_.addPoint(point);
    return static_cast<uint32_t>(mesh_.vertexCount() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    if (!mayBeFlatWhenWritten(mesh_.point(a), mesh_.point(b), mesh_.point(c), kDoubleRounding))
        mesh_.addTriangle(a, b, c);
}

void MeshBuilder::polygon(std::span<const uint32_t> corners) {
    // Corners 0 to 4 give (0,1,2), (0,2,3), (0,3,4); fewer than three corners give nothing.
    for (size_t i = 2; i < corners.size(); ++i) triangle(corners[0], corners[i - 1], corners[i]);
}

bool MeshBuilder::finish() {
    if (!mesh_.triangles().empty()) return true;
    mesh_.clear();
    return false;
}

} // namespace vellomar
