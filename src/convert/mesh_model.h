#pragma once

#include "convert/surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// A triangle mesh between the converters and the writers: vertices with their coordinates both as
// numbers (to find triangles without area) and as the text they are written with, triangles as
// three vertex indices, and the surface (layer and colour) the mesh names. Coordinates are in the
// drawing's axes (x, y, z); writers put them in POV-Ray's order. Clearing keeps the room, so one
// model serves every face of a run without allocating.
//
// Normals are optional: unit vectors, and for each triangle the indices of its three corners'
// normals among them (several corners may share one). A mesh without them is shaded flat; a
// converter that knows its surface's normals (a solid meshed from its geometry) adds them with
// addNormal and addNormalTriangle, one normal triangle for each triangle in the same order, and
// the others get those of smooth shading (mesh_normals.h).
//
// Triangles may have surfaces of their own too (the faces of a polyface mesh in colours of their
// own): the surfaces beside the mesh's, and for each triangle the one it has (kOwnSurface: the
// mesh's).
class MeshModel {
public:
    using Point = std::array<double, 3>;
    struct Triangle {
        uint32_t a, b, c;
    };
    // Every coordinate's text has room for this many characters while it is written, and this
    // many characters can be read from its start (its own and the next ones, or spare room), so
    // that writers may copy it in one fixed-size move.
    static constexpr size_t kCoordinateRoom = 32;

    void clear() {
        points_.clear();
        textSize_ = 0;
        ends_.clear();
        triangles_.clear();
        clearNormals();
        clearFaceSurfaces();
    }
    void clearFaceSurfaces() {
        faceSurfaces_.clear();
        triangleSurfaces_.clear();
    }
    void clearNormals() {
        normals_.clear();
        normalTriangles_.clear();
    }

    // A vertex is added as its point and then its three coordinates' texts, x, y, z: each written
    // into coordinateRoom() and ended with endCoordinate(), or given whole with addCoordinate().
    void addPoint(const Point& point) { points_.push_back(point); }
    char* coordinateRoom() {
        if (text_.size() < textSize_ + kCoordinateRoom) text_.resize(2 * text_.size() + 4 * kCoordinateRoom);
        return text_.data() + textSize_;
    }
    void endCoordinate(const char* end) {
        textSize_ = static_cast<size_t>(end - text_.data());
        ends_.push_back(static_cast<uint32_t>(textSize_));
    }
    void addCoordinate(std::string_view text) {
        if (text_.size() < textSize_ + text.size() + kCoordinateRoom)
            text_.resize(2 * text_.size() + text.size() + kCoordinateRoom);
        text.copy(text_.data() + textSize_, text.size());
        endCoordinate(text_.data() + textSize_ + text.size());
    }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) { triangles_.push_back({a, b, c}); }
    void reserve(size_t vertices, size_t triangles, size_t textPerVertex) {
        points_.reserve(vertices);
        ends_.reserve(3 * vertices);
        if (text_.size() < vertices * textPerVertex) text_.resize(vertices * textPerVertex);
        triangles_.reserve(triangles);
    }

    size_t vertexCount() const { return points_.size(); }
    const Point& point(size_t vertex) const { return points_[vertex]; }
    // Coordinate `axis` (0 x, 1 y, 2 z) of a vertex as it is written.
    std::string_view coordinate(size_t vertex, int axis) const {
        size_t i = 3 * vertex + static_cast<size_t>(axis);
        size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_.data() + begin, ends_[i] - begin);
    }
    // The three coordinates of a vertex, x, y, z, one after another without a separator.
    std::string_view coordinates(size_t vertex) const {
        size_t i = 3 * vertex;
        size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_.data() + begin, ends_[i + 2] - begin);
    }
    const std::vector<Triangle>& triangles() const { return triangles_; }

    uint32_t addNormal(const Point& normal) {
        normals_.push_back(normal);
        return static_cast<uint32_t>(normals_.size() - 1);
    }
    void addNormalTriangle(uint32_t a, uint32_t b, uint32_t c) { normalTriangles_.push_back({a, b, c}); }
    // Whether every triangle has the normals of its corners.
    bool hasNormals() const { return !normals_.empty() && normalTriangles_.size() == triangles_.size(); }
    const std::vector<Point>& normals() const { return normals_; }
    const std::vector<Triangle>& normalTriangles() const { return normalTriangles_; }

    static constexpr uint32_t kOwnSurface = UINT32_MAX;
    // The number of a surface of single triangles, the same for the same surface.
    uint32_t addFaceSurface(const Surface& surface) {
        for (size_t i = 0; i < faceSurfaces_.size(); ++i)
            if (faceSurfaces_[i] == surface) return static_cast<uint32_t>(i);
        faceSurfaces_.push_back(surface);
        return static_cast<uint32_t>(faceSurfaces_.size() - 1);
    }
    // The triangles from `first` on have the surface numbered `surface` (or kOwnSurface).
    void setTriangleSurface(size_t first, uint32_t surface) {
        triangleSurfaces_.resize(first, kOwnSurface);
        triangleSurfaces_.resize(triangles_.size(), surface);
    }
    const std::vector<Surface>& faceSurfaces() const { return faceSurfaces_; }
    uint32_t triangleSurface(size_t triangle) const {
        return triangle < triangleSurfaces_.size() ? triangleSurfaces_[triangle] : kOwnSurface;
    }

    Surface surface;

private:
    std::vector<Point> points_;
    std::string text_; // a raw buffer: its size is its room, textSize_ the part in use
    size_t textSize_ = 0;
    std::vector<uint32_t> ends_; // where each coordinate's text ends
    std::vector<Triangle> triangles_;
    std::vector<Point> normals_;
    std::vector<Triangle> normalTriangles_; // one per triangle, indices into normals_
    std::vector<Surface> faceSurfaces_;
    std::vector<uint32_t> triangleSurfaces_; // by triangle, kOwnSurface beyond its end
};

} // namespace vellomar
