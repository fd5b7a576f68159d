#include "view/view_scene.h"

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

} // namespace vellomar
