#pragma once

#include "convert/affine.h"
#include "convert/mesh_model.h"

#include <cstdint>
#include <span>

namespace vellomar {

// Fills a mesh model from computed points: each vertex written with at most 15 significant
// digits, each polygon as triangles, and every triangle left out that has no area once written
// (POV-Ray leaves such a triangle out and refuses a mesh of nothing else).
class MeshBuilder {
public:
    explicit MeshBuilder(MeshModel& mesh) : mesh_(mesh) {}

    uint32_t vertex(const Vec3& point);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // A polygon as a fan of triangles about its first corner (n-sided faces are mostly convex).
    void polygon(std::span<const uint32_t> corners);
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        const uint32_t corners[] = {a, b, c, d};
        polygon(corners);
    }

    // Whether any triangle was kept; a mesh without one is cleared.
    bool finish();

private:
    MeshModel& mesh_;
};

} // namespace vellomar
