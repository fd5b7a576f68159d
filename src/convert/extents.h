#pragma once

#include "convert/affine.h"

#include <algorithm>
#include <limits>

namespace vellomar {

// An axis-aligned box in the drawing's axes around what a scene or a block draws; empty until
// something is added.
struct Extents {
    Vec3 min{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::infinity()};
    Vec3 max{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity()};

    bool empty() const { return min[0] > max[0]; }

    void add(const Vec3& p) {
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], p[i]);
            max[i] = std::max(max[i], p[i]);
        }
    }
    // Many points at once, the box kept in registers meanwhile.
    template <typename Points>
    void addAll(const Points& points, size_t count) {
        Vec3 low = min, high = max;
        for (size_t i = 0; i < count; ++i) {
            const Vec3& p = points(i);
            for (int k = 0; k < 3; ++k) {
                low[k] = p[k] < low[k] ? p[k] : low[k];
                high[k] = p[k] > high[k] ? p[k] : high[k];
            }
        }
        min = low;
        max = high;
    }
    void add(const Extents& box) {
        if (box.empty()) return;
        add(box.min);
        add(box.max);
    }
    // The box around the mapped corners of `box`: each coordinate of a mapped point is a sum of
    // terms, each least and greatest at one end of its range.
    void add(const Extents& box, const Affine& map) {
        if (box.empty()) return;
        Vec3 low = map.offset, high = map.offset;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const double a = map.rows[i][j] * box.min[j], b = map.rows[i][j] * box.max[j];
                low[i] += std::min(a, b);
                high[i] += std::max(a, b);
            }
        }
        add(low);
        add(high);
    }
    Vec3 centre() const { return 0.5 * (min + max); }
};

} // namespace vellomar
