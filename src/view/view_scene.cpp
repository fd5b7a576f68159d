/*
 * Flattens a ViewScene's tree of blocks into a list of mesh instances, counts their triangles, and
 * cuts a scene into slices. Placer walks from the drawing down through the placements, handing map
 * and colour on at each level. Meshes are referred to by index throughout, so their order in
 * ViewScene::meshes has to hold.
 */
#include "view/view_scene.h"

#include <cstdint>

namespace vellomar {
namespace {

struct Placer {
    const ViewScene& scene;
    std::vector<ViewInstance> out;

    void place(const ViewGroup& group, const Affine& map, uint32_t colour, int depth) {
        const Affine here = map.after(group.toOrigin);
        for (size_t mesh : group.meshes) {
            if (out.size() >= kMaxInstances) return;
            out.push_back({mesh, here, colour});
        }
        // The drawing is level 0, so blocks at levels 1 to 32 still draw their meshes; this also
        // ends a block that places itself.
        if (depth >= kMaxNesting) return;
        for (const ViewPlacement& placement : group.placements) {
            auto block = scene.blocks.find(placement.block);
            if (block == scene.blocks.end()) continue;
            place(block->second, here.after(placement.map),
                  placement.colour == kInheritedColour ? colour : placement.colour, depth + 1);
        }
    }
};

} // namespace

std::vector<ViewInstance> placedMeshes(const ViewScene& scene) {
    Placer placer{scene, {}};
    placer.place(scene.drawing, Affine{}, kInheritedColour, 0);
    return std::move(placer.out);
}

size_t triangleCount(const ViewScene& scene, const std::vector<ViewInstance>& instances) {
    size_t count = 0;
    for (const ViewInstance& instance : instances) count += scene.meshes[instance.mesh].triangleCount();
    return count;
}

ViewScene sliceOf(const ViewScene& scene, int slice, int slices) {
    ViewScene part;
    part.drawing = scene.drawing;
    part.blocks = scene.blocks;
    part.markers = scene.markers;
    part.extents = scene.extents;
    part.camera = scene.camera;
    part.meshes.reserve(scene.meshes.size());
    std::vector<uint32_t> moved;
    for (const ViewMesh& mesh : scene.meshes) {
        // Added even if it gets no triangles, so that the groups' mesh indices still fit.
        ViewMesh& out = part.meshes.emplace_back();
        out.origin = mesh.origin;
        const size_t triangles = mesh.triangleCount();
        // Each slice ends where the next begins, so no triangle is lost or doubled: 10 triangles
        // in 3 slices split as 0-2, 3-5 and 6-9.
        const size_t first = triangles * static_cast<size_t>(slice) / static_cast<size_t>(slices);
        const size_t last = triangles * static_cast<size_t>(slice + 1) / static_cast<size_t>(slices);
        // UINT32_MAX marks a corner that this slice has not copied yet.
        moved.assign(mesh.positions.size(), UINT32_MAX);
        for (size_t i = 3 * first; i < 3 * last; ++i) {
            const uint32_t corner = mesh.indices[i];
            if (moved[corner] == UINT32_MAX) {
                moved[corner] = static_cast<uint32_t>(out.positions.size());
                out.positions.push_back(mesh.positions[corner]);
                out.normals.push_back(mesh.normals[corner]);
                out.colours.push_back(mesh.colours[corner]);
            }
            out.indices.push_back(moved[corner]);
        }
    }
    return part;
}

} // namespace vellomar
