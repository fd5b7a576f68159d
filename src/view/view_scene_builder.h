#pragma once

#include "convert/mesh_model.h"
#include "convert/poly_mesh.h"
#include "convert/surface.h"
#include "view/view_scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vellomar {

// Fills the 3D view's input while a conversion runs, from the meshes the converters build before
// they are written, the placements of block references and the drawing's camera and lights.
// Corners get the model's normals where it has them (smooth shading), else none (each triangle is
// shaded as its own plane); their colour is their surface's (the mesh's, or a single triangle's
// own): the entity's own, else its layer's from the LAYER table (white when the table has none).
class ViewSceneBuilder {
public:
    // Each run starts from nothing.
    void clear();

    void setLayerColour(std::string_view layer, uint32_t rgb);
    // The meshes and placements after this belong to the block, until endBlock; its base point
    // goes to the origin where a reference places it.
    void beginBlock(std::string_view name, const Vec3& basePoint);
    void endBlock();

    void addMesh(const MeshModel& mesh, EntityScope scope);
    // A polygon mesh as its converter hands it on, vertex by vertex.
    GridSink& gridFor(const Surface& surface, EntityScope scope);
    void addPlacements(std::string_view block, const std::vector<Affine>& maps, const Surface& surface,
                       EntityScope scope);
    void addMarker(const ViewMarker& marker) { scene_.markers.push_back(marker); }

    void setExtents(const Extents& extents) { scene_.extents = extents; }
    void setCamera(const ViewCamera& camera) { scene_.camera = camera; }

    const ViewScene& scene() const { return scene_; }
    ViewScene take();

    // The corners of one mesh of the view are kept below this, for the GPU's sake.
    static constexpr size_t kCornersPerMesh = size_t{1} << 20;

private:
    class GridCollector : public GridSink {
    public:
        explicit GridCollector(ViewSceneBuilder& builder) : builder_(builder) {}
        void start(uint32_t colour, EntityScope scope) {
            colour_ = colour;
            scope_ = scope;
        }
        void beginGrid(const GridShape& grid) override;
        void addVertex(const Point3& point, std::string_view, std::string_view, std::string_view) override;
        void endGrid(bool hasTriangles) override;

    private:
        ViewSceneBuilder& builder_;
        uint32_t colour_ = 0;
        EntityScope scope_ = EntityScope::Drawing;
        GridShape grid_;
        std::vector<Vec3> points_;
    };

    uint32_t colourOf(const Surface& surface, EntityScope scope) const;
    ViewGroup& group() { return block_ ? *block_ : scene_.drawing; }
    // The mesh that takes `corners` more corners in the current group.
    ViewMesh& meshWithRoom(size_t corners, const Vec3& origin);
    // A model's corners (given by their points) and its triangles, into the current group.
    void addCorners(size_t count, const std::function<Vec3(size_t)>& point,
                    const std::vector<MeshModel::Triangle>& triangles, uint32_t colour);

    ViewScene scene_;
    ViewGroup* block_ = nullptr;
    std::unordered_map<std::string, uint32_t> layerColours_;
    GridCollector grid_{*this};
};

} // namespace vellomar
