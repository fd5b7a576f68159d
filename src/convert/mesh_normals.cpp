#include "convert/mesh_normals.h"

#include "convert/mesh_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace vellomar {
namespace {

using Point = MeshModel::Point;

Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Point& a) { return std::sqrt(dot(a, a)); }

// The angle at corner `at` of a triangle, between the edges to the other two corners.
double cornerAngle(const Point& at, const Point& b, const Point& c) {
    const Point u = minus(b, at), v = minus(c, at);
    return std::atan2(length(cross(u, v)), dot(u, v));
}

uint64_t pointHash(const Point& p) {
    const double zeroed[3] = {p[0] + 0.0, p[1] + 0.0, p[2] + 0.0}; // -0 is 0, as == says
    uint64_t bits[3];
    std::memcpy(bits, zeroed, sizeof bits);
    uint64_t h = bits[0] * 0x9E3779B97F4A7C15ULL;
    h = (h ^ (h >> 29) ^ bits[1]) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 32) ^ bits[2]) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

// For each vertex the number of its point, the same for vertices at the same point; returns how
// many points there are. An open-addressing table of vertex numbers, twice the vertices in size.
uint32_t numberPoints(const MeshModel& mesh, std::vector<uint32_t>& pointOf) {
    const size_t n = mesh.vertexCount();
    size_t size = 16;
    while (size < 2 * n) size *= 2;
    constexpr uint32_t kEmpty = UINT32_MAX;
    std::vector<uint32_t> table(size, kEmpty); // a vertex standing for its point
    pointOf.resize(n);
    uint32_t count = 0;
    for (size_t v = 0; v < n; ++v) {
        const Point& p = mesh.point(v);
        size_t slot = pointHash(p) & (size - 1);
        while (table[slot] != kEmpty && mesh.point(table[slot]) != p) slot = (slot + 1) & (size - 1);
        if (table[slot] == kEmpty) {
            table[slot] = static_cast<uint32_t>(v);
            pointOf[v] = count++;
        } else {
            pointOf[v] = pointOf[table[slot]];
        }
    }
    return count;
}

// More triangles than this at one point (the tip of a cone of many facets) are shaded flat
// there: each corner's average looks at all of them.
constexpr size_t kMostTrianglesAtAPoint = 256;

} // namespace

void addSmoothNormals(MeshModel& mesh, double creaseAngle) {
    const auto& triangles = mesh.triangles();
    if (creaseAngle <= 0 || triangles.empty() || mesh.hasNormals()) return;
    const double limit = std::cos(std::min(creaseAngle, 180.0) * std::numbers::pi / 180);

    // Corners at one point are one: gathered faces repeat their points.
    std::vector<uint32_t> pointOf;
    const uint32_t pointCount = numberPoints(mesh, pointOf);

    // Each triangle's unit normal, and the corners at each point (triangle * 3 + corner).
    std::vector<Point> faceNormals(triangles.size());
    std::vector<uint32_t> start(pointCount + 1, 0);
    for (size_t t = 0; t < triangles.size(); ++t) {
        const auto& tri = triangles[t];
        const Point n = cross(minus(mesh.point(tri.b), mesh.point(tri.a)), minus(mesh.point(tri.c), mesh.point(tri.a)));
        const double l = length(n);
        faceNormals[t] = l > 0 ? Point{n[0] / l, n[1] / l, n[2] / l} : Point{0, 0, 0};
        for (uint32_t v : {tri.a, tri.b, tri.c}) ++start[pointOf[v] + 1];
    }
    for (size_t p = 0; p < pointCount; ++p) start[p + 1] += start[p];
    std::vector<uint32_t> corners(3 * triangles.size());
    {
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t t = 0; t < triangles.size(); ++t) {
            const uint32_t tri[3] = {triangles[t].a, triangles[t].b, triangles[t].c};
            for (uint32_t k = 0; k < 3; ++k) corners[fill[pointOf[tri[k]]]++] = static_cast<uint32_t>(3 * t + k);
        }
    }
    // Nothing to smooth where no point has two triangles.
    bool shared = false;
    for (size_t p = 0; p < pointCount && !shared; ++p) shared = start[p + 1] - start[p] > 1;
    if (!shared) return;
    // The angle of a triangle at a corner, the weight of its normal there.
    auto angleAt = [&](uint32_t corner) {
        const auto& tri = triangles[corner / 3];
        const uint32_t k = corner % 3;
        const Point& at = mesh.point(k == 0 ? tri.a : k == 1 ? tri.b : tri.c);
        return cornerAngle(at, mesh.point(k == 0 ? tri.b : tri.a), mesh.point(k == 2 ? tri.b : tri.c));
    };
    // A corner without neighbours to share with has its triangle's normal, one for the triangle.
    std::vector<uint32_t> faceNormalIndex(triangles.size(), UINT32_MAX);
    auto ownNormal = [&](uint32_t corner) {
        uint32_t& index = faceNormalIndex[corner / 3];
        if (index == UINT32_MAX) index = mesh.addNormal(faceNormals[corner / 3]);
        return index;
    };

    // Around each point, the triangles that share an edge there and meet at less than the crease
    // angle form smooth groups; each group's corners get its angle-weighted average, turned to
    // face as their own triangle does (`turned`: against the group's first triangle).
    std::vector<uint32_t> normalOf(3 * triangles.size());
    std::vector<uint32_t> queue, group;
    std::vector<bool> turned, seen;
    bool smooth = false;
    for (size_t p = 0; p < pointCount; ++p) {
        const uint32_t* around = corners.data() + start[p];
        const size_t count = start[p + 1] - start[p];
        // The other two points of corner i's triangle.
        auto others = [&](size_t i, uint32_t (&out)[2]) {
            const auto& tri = triangles[around[i] / 3];
            const uint32_t k = around[i] % 3;
            out[0] = pointOf[k == 0 ? tri.b : tri.a];
            out[1] = pointOf[k == 2 ? tri.b : tri.c];
        };
        auto normalOfCorner = [&](size_t i) -> const Point& { return faceNormals[around[i] / 3]; };
        if (count > kMostTrianglesAtAPoint) {
            for (size_t i = 0; i < count; ++i) normalOf[around[i]] = ownNormal(around[i]);
            continue;
        }
        seen.assign(count, false);
        turned.assign(count, false);
        for (size_t first = 0; first < count; ++first) {
            if (seen[first]) continue;
            seen[first] = true;
            group.assign(1, static_cast<uint32_t>(first));
            queue.assign(1, static_cast<uint32_t>(first));
            while (!queue.empty()) {
                const uint32_t u = queue.back();
                queue.pop_back();
                uint32_t ou[2];
                others(u, ou);
                for (size_t v = 0; v < count; ++v) {
                    if (seen[v]) continue;
                    uint32_t ov[2];
                    others(v, ov);
                    const bool edge = ou[0] == ov[0] || ou[0] == ov[1] || ou[1] == ov[0] || ou[1] == ov[1];
                    const double cosine = dot(normalOfCorner(u), normalOfCorner(v));
                    if (!edge || std::fabs(cosine) < limit) continue;
                    seen[v] = true;
                    turned[v] = turned[u] != (cosine < 0);
                    group.push_back(static_cast<uint32_t>(v));
                    queue.push_back(static_cast<uint32_t>(v));
                }
            }
            if (group.size() == 1) {
                normalOf[around[first]] = ownNormal(around[first]);
                continue;
            }
            Point sum{0, 0, 0};
            for (uint32_t i : group) {
                const double angle = angleAt(around[i]);
                const double weight = turned[i] ? -angle : angle;
                for (int k = 0; k < 3; ++k) sum[k] += weight * normalOfCorner(i)[k];
            }
            const double l = length(sum);
            if (l == 0) {
                for (uint32_t i : group) normalOf[around[i]] = ownNormal(around[i]);
                continue;
            }
            const Point average{sum[0] / l, sum[1] / l, sum[2] / l};
            uint32_t index[2] = {UINT32_MAX, UINT32_MAX}; // as the first triangle faces, and turned
            for (uint32_t i : group) {
                uint32_t& shared = index[turned[i] ? 1 : 0];
                if (shared == UINT32_MAX)
                    shared = mesh.addNormal(turned[i] ? Point{-average[0], -average[1], -average[2]} : average);
                normalOf[around[i]] = shared;
                if (dot(mesh.normals()[shared], normalOfCorner(i)) < 1 - 1e-12) smooth = true;
            }
        }
    }
    if (!smooth) {
        mesh.clearNormals();
        return;
    }
    for (size_t t = 0; t < triangles.size(); ++t)
        mesh.addNormalTriangle(normalOf[3 * t], normalOf[3 * t + 1], normalOf[3 * t + 2]);
}

} // namespace vellomar
