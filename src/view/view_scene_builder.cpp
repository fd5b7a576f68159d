/*
 * Gathers the surfaces of a conversion into a ViewScene: meshes and grids become triangles with
 * their colours already resolved, and block references become placements. Small objects are packed
 * together into shared meshes of at most kCornersPerMesh corners by meshWithRoom. Layer colours
 * have to be set before the objects that use them, because colourOf reads them as each object is
 * added; take hands over the result and leaves the builder empty.
 */
#include "view/view_scene_builder.h"

#include "convert/aci_palette.h"

#include <cmath>
#include <functional>

namespace vellomar {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// GLASS is a glass material in the scene; the view shows it pale blue.
constexpr uint32_t kGlass = 0xCCCCFF;

std::array<float, 3> relative(const Vec3& p, const Vec3& origin) {
    // Subtracted in double and only then narrowed: near 5,000,000 a float steps by 0.5, yet
    // 5000000.25 - 5000000 keeps its 0.25.
    return {static_cast<float>(p[0] - origin[0]), static_cast<float>(p[1] - origin[1]),
            static_cast<float>(p[2] - origin[2])};
}

} // namespace

void ViewSceneBuilder::clear() {
    scene_ = ViewScene();
    // It may have pointed into the blocks just discarded.
    block_ = nullptr;
    layerColours_.clear();
}

void ViewSceneBuilder::setLayerColour(std::string_view layer, uint32_t rgb) { layerColours_[std::string(layer)] = rgb; }

// block_ can point into the map because std::map keeps its elements in place as others are added.
// A name begun again starts over with an empty group.
void ViewSceneBuilder::beginBlock(std::string_view name, const Vec3& basePoint) {
    ViewGroup& block = scene_.blocks[std::string(name)];
    block = ViewGroup{};
    block.toOrigin = Affine::translation(-basePoint);
    block_ = &block;
}

void ViewSceneBuilder::endBlock() { block_ = nullptr; }

// Every colour but the inherited one gets alpha 255, so that true black, 0xFF000000, stays
// distinct from kInheritedColour, 0. For ByLayer, GLASS is tested before layer 0 and the table,
// and a layer without a colour of its own falls back to white.
uint32_t ViewSceneBuilder::colourOf(const Surface& surface, EntityScope scope) const {
    const bool inBlock = scope == EntityScope::Block;
    switch (surface.colour.kind) {
    case EntityColour::Kind::True: return opaque(surface.colour.value);
    case EntityColour::Kind::Index: return opaque(aciRgb(static_cast<int>(surface.colour.value)));
    case EntityColour::Kind::ByBlock: return inBlock ? kInheritedColour : opaque(kWhite);
    case EntityColour::Kind::ByLayer: break;
    }
    if (surface.layer == "GLASS") return opaque(kGlass);
    if (inBlock && surface.layer == "0") return kInheritedColour;
    auto layer = layerColours_.find(surface.layer);
    return opaque(layer == layerColours_.end() ? kWhite : layer->second);
}

// Only the group's last mesh is tried. `origin` counts just for a new mesh, so callers place
// corners by the returned mesh's own origin. The reference holds until the next call, which may
// grow scene_.meshes and move its elements.
ViewMesh& ViewSceneBuilder::meshWithRoom(size_t corners, const Vec3& origin) {
    ViewGroup& here = group();
    if (!here.meshes.empty()) {
        ViewMesh& last = scene_.meshes[here.meshes.back()];
        if (last.positions.size() + corners <= kCornersPerMesh) return last;
    }
    here.meshes.push_back(scene_.meshes.size());
    ViewMesh& mesh = scene_.meshes.emplace_back();
    mesh.origin = origin;
    return mesh;
}

void ViewSceneBuilder::addCorners(size_t count, const std::function<Vec3(size_t)>& point,
                                  const std::vector<MeshModel::Triangle>& triangles, uint32_t colour) {
    if (count == 0 || triangles.empty()) return;
    // The model has no normals yet: the view gives each triangle its own (a zero normal).
    constexpr std::array<float, 3> kFlat{0, 0, 0};
    if (count <= kCornersPerMesh) {
        ViewMesh& mesh = meshWithRoom(count, point(0));
        const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
        for (size_t i = 0; i < count; ++i) {
            mesh.positions.push_back(relative(point(i), mesh.origin));
            mesh.normals.push_back(kFlat);
            mesh.colours.push_back(colour);
        }
        // Triangles count from this object's first corner: with 8 corners already in the mesh, its
        // corner 2 becomes 10.
        for (const MeshModel::Triangle& t : triangles)
            for (uint32_t corner : {t.a, t.b, t.c}) mesh.indices.push_back(first + corner);
        return;
    }
    // A mesh larger than one of the view's: its triangles one by one.
    for (const MeshModel::Triangle& t : triangles) {
        // Asked for per triangle, so that all three corners land in the one mesh their indices
        // refer to; corners shared by triangles are repeated.
        ViewMesh& mesh = meshWithRoom(3, point(t.a));
        for (uint32_t corner : {t.a, t.b, t.c}) {
            mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
            mesh.positions.push_back(relative(point(corner), mesh.origin));
            mesh.normals.push_back(kFlat);
            mesh.colours.push_back(colour);
        }
    }
}

void ViewSceneBuilder::addMesh(const MeshModel& mesh, EntityScope scope) {
    const uint32_t own = colourOf(mesh.surface, scope);
    const bool normals = mesh.hasNormals();
    if (!normals && mesh.faceSurfaces().empty()) {
        addCorners(mesh.vertexCount(), [&mesh](size_t i) { return mesh.point(i); }, mesh.triangles(), own);
        return;
    }
    // Normals of the corners, or colours of single triangles: each triangle's corners its own.
    std::vector<uint32_t> faceColours;
    for (const Surface& surface : mesh.faceSurfaces()) faceColours.push_back(colourOf(surface, scope));
    const std::vector<MeshModel::Triangle>& triangles = mesh.triangles();
    for (size_t t = 0; t < triangles.size(); ++t) {
        const MeshModel::Triangle& corners = triangles[t];
        ViewMesh& out = meshWithRoom(3, mesh.point(corners.a));
        const uint32_t surface = mesh.triangleSurface(t);
        const uint32_t colour = surface == MeshModel::kOwnSurface ? own : faceColours[surface];
        const uint32_t points[3] = {corners.a, corners.b, corners.c};
        for (int k = 0; k < 3; ++k) {
            std::array<float, 3> normal{0, 0, 0};
            if (normals) {
                // Normals have index triples of their own, parallel to the triangles: entry t
                // belongs to triangle t.
                const MeshModel::Triangle& n = mesh.normalTriangles()[t];
                const MeshModel::Point& given = mesh.normals()[k == 0 ? n.a : k == 1 ? n.b : n.c];
                normal = {static_cast<float>(given[0]), static_cast<float>(given[1]), static_cast<float>(given[2])};
            }
            out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
            out.positions.push_back(relative(mesh.point(points[k]), out.origin));
            out.normals.push_back(normal);
            out.colours.push_back(colour);
        }
    }
}

// The same collector serves every grid, so one grid has to be ended before the next is asked for.
GridSink& ViewSceneBuilder::gridFor(const Surface& surface, EntityScope scope) {
    grid_.start(colourOf(surface, scope), scope);
    return grid_;
}

void ViewSceneBuilder::GridCollector::beginGrid(const GridShape& grid) {
    grid_ = grid;
    points_.clear();
}

void ViewSceneBuilder::GridCollector::addVertex(const Point3& point, std::string_view, std::string_view,
                                                std::string_view) {
    points_.push_back(point);
}

void ViewSceneBuilder::GridCollector::endGrid(bool hasTriangles) {
    // With fewer points than rows times columns, cell numbers could reach past the end, so such a
    // grid adds nothing.
    if (hasTriangles && points_.size() >= grid_.rows * grid_.columns) {
        // Each cell's two triangles, A-B-C and D-B-C, as the mesh is written.
        std::vector<MeshModel::Triangle> triangles;
        triangles.reserve(2 * gridCellCount(grid_));
        forEachGridCell(grid_, [&triangles](size_t a, size_t b, size_t c, size_t d) {
            // forEachGridCell counts vertices from 1, the mesh from 0.
            const uint32_t ia = static_cast<uint32_t>(a - 1), ib = static_cast<uint32_t>(b - 1),
                           ic = static_cast<uint32_t>(c - 1), id = static_cast<uint32_t>(d - 1);
            triangles.push_back({ia, ib, ic});
            triangles.push_back({id, ib, ic});
        });
        builder_.addCorners(points_.size(), [this](size_t i) { return points_[i]; }, triangles, colour_);
    }
    points_.clear();
    points_.shrink_to_fit();
}

void ViewSceneBuilder::addPlacements(std::string_view block, const std::vector<Affine>& maps, const Surface& surface,
                                     EntityScope scope) {
    const uint32_t colour = colourOf(surface, scope);
    // The block is kept by name and looked up in placedMeshes, so it may be defined after its
    // references.
    for (const Affine& map : maps) group().placements.push_back({std::string(block), map, colour});
}

ViewScene ViewSceneBuilder::take() {
    ViewScene scene = std::move(scene_);
    // A moved-from scene has no dependable content, and block_ could still point into the one
    // handed out.
    clear();
    return scene;
}

} // namespace vellomar
