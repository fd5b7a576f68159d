#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// A triangle mesh between the converters and the writers: vertices with their coordinates both as
// numbers (to find triangles without area) and as the text they are written with, triangles as
// three vertex indices, and the layer whose surface the mesh names. Coordinates are in the
// drawing's axes (x, y, z); writers put them in POV-Ray's order. Clearing keeps the room, so one
// model serves every face of a run without allocating.
class MeshModel {
public:
    using Point = std::array<double, 3>;
    struct Triangle {
        uint32_t a, b, c;
    };

    void clear() {
        points_.clear();
        text_.clear();
        ends_.clear();
        triangles_.clear();
    }

    // Appends a vertex from its three coordinates and their texts; its index.
    uint32_t addVertex(const Point& point, std::string_view x, std::string_view y, std::string_view z) {
        points_.push_back(point);
        for (std::string_view text : {x, y, z}) {
            text_ += text;
            ends_.push_back(static_cast<uint32_t>(text_.size()));
        }
        return static_cast<uint32_t>(points_.size() - 1);
    }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) { triangles_.push_back({a, b, c}); }
    void reserve(size_t vertices, size_t triangles, size_t textPerVertex) {
        points_.reserve(vertices);
        ends_.reserve(3 * vertices);
        text_.reserve(vertices * textPerVertex);
        triangles_.reserve(triangles);
    }

    size_t vertexCount() const { return points_.size(); }
    const Point& point(size_t vertex) const { return points_[vertex]; }
    // Coordinate `axis` (0 x, 1 y, 2 z) of a vertex as it is written.
    std::string_view coordinate(size_t vertex, int axis) const {
        size_t i = 3 * vertex + static_cast<size_t>(axis);
        size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    const std::vector<Triangle>& triangles() const { return triangles_; }

    std::string layer;

private:
    std::vector<Point> points_;
    std::string text_;
    std::vector<uint32_t> ends_; // where each coordinate's text ends
    std::vector<Triangle> triangles_;
};

} // namespace vellomar
