#pragma once

#include "convert/affine.h"
#include "convert/extents.h"
#include "view/view_camera.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vellomar {

// A corner's colour, 0xAARRGGBB: alpha 255 for a colour of its own, 0 for one inherited from the
// reference that places its block (CAD's BYBLOCK, and layer 0 inside a block), white where none does.
inline constexpr uint32_t kInheritedColour = 0;
inline constexpr uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

// A triangle mesh of the 3D view: corners relative to `origin` in the drawing's axes (single
// precision then keeps the detail of drawings far from 0), each with its normal (of length 1, or
// 0 where each triangle is to be shaded as its own plane) and its colour, and triangles as three
// corner indices.
struct ViewMesh {
    Vec3 origin{0, 0, 0};
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<uint32_t> colours;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
};

// A block placed by a reference: its map from the block's axes into those of the one that places
// it, and the colour its inheriting corners take (kInheritedColour: the placing one's own).
struct ViewPlacement {
    std::string block;
    Affine map;
    uint32_t colour = kInheritedColour;
};

// What the drawing or one block draws: meshes (indices into ViewScene::meshes, in the group's own
// axes), and the blocks it places. `toOrigin` maps the group's axes so that its base point is 0.
struct ViewGroup {
    Affine toOrigin;
    std::vector<size_t> meshes;
    std::vector<ViewPlacement> placements;
};

// A camera or a light of the drawing, shown where it stands.
struct ViewMarker {
    enum class Kind { Camera, Light };
    Kind kind = Kind::Light;
    Vec3 position{0, 0, 0};
    Vec3 aim{0, 0, 0}; // a camera's target (its position when it has none)
};

// What the 3D view draws of a drawing, in no output's terms: the input the view takes. The
// extents are those the default view frames; `camera` is the drawing's own fixed camera.
struct ViewScene {
    std::vector<ViewMesh> meshes;
    ViewGroup drawing;
    std::map<std::string, ViewGroup, std::less<>> blocks;
    std::vector<ViewMarker> markers;
    Extents extents;
    std::optional<ViewCamera> camera;
};

// One mesh where the view draws it, with the colour its inheriting corners take.
struct ViewInstance {
    size_t mesh;
    Affine map;
    uint32_t colour;
};

// The meshes the drawing shows, its blocks placed (a block placed inside another too, down to
// kMaxNesting levels; at most kMaxInstances in all, so that a drawing made to multiply cannot
// exhaust memory).
inline constexpr int kMaxNesting = 32;
inline constexpr size_t kMaxInstances = 1'000'000;
std::vector<ViewInstance> placedMeshes(const ViewScene& scene);
size_t triangleCount(const ViewScene& scene, const std::vector<ViewInstance>& instances);

// Part `slice` (from 0) of `slices` of the scene: every mesh keeps that share of its triangles
// (with the corners they use), everything else stays. The parts drawn each on its own and put
// together by depth give the whole: the software renderer sets up the triangles of one context
// on one thread, so parts drawn side by side on several take less time.
ViewScene sliceOf(const ViewScene& scene, int slice, int slices);

} // namespace vellomar
