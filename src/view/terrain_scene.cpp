/*
 * Builds a synthetic height field of unit cells for the 3D view, sending each cell through
 * ViewSceneBuilder as its own four-cornered mesh. The height depends only on a corner's grid
 * numbers, so neighbouring cells meet without gaps.
 */
#include "view/terrain_scene.h"

#include "convert/mesh_model.h"
#include "view/view_scene_builder.h"

#include <cmath>

namespace vellomar {

ViewScene terrainScene(size_t triangles) {
    // Rounded up, so the count does not fall below the request: 1000 gives ceil(22.36) = 23 cells
    // a side and 1058 triangles.
    const size_t side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(triangles) / 2)));
    ViewSceneBuilder builder;
    builder.setLayerColour("TERRAIN", 0x7FA05A);
    MeshModel face;
    face.surface.layer = "TERRAIN";
    auto at = [](size_t i, size_t j) {
        const double x = static_cast<double>(i), y = static_cast<double>(j);
        return MeshModel::Point{x, y, 3 * std::sin(x * 0.05) * std::cos(y * 0.04)};
    };
    Extents extents;
    for (size_t j = 0; j < side; ++j)
        for (size_t i = 0; i < side; ++i) {
            face.clear();
            for (const MeshModel::Point& p : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) {
                face.addPoint(p);
                extents.add(p);
            }
            face.addTriangle(1, 0, 2);
            face.addTriangle(0, 2, 3);
            builder.addMesh(face, EntityScope::Drawing);
        }
    builder.setExtents(extents);
    return builder.take();
}

} // namespace vellomar
