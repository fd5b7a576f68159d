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
    void add(const Extents& box) {
        if (box.empty()) return;
        add(box.min);
        add(box.max);
    }
    // The box around the mapped corners of `box`.
    void add(const Extents& box, const Affine& map) {
        if (box.empty()) return;
        for (int corner = 0; corner < 8; ++corner)
            add(map.apply({corner & 1 ? box.max[0] : box.min[0], corner & 2 ? box.max[1] : box.min[1],
                           corner & 4 ? box.max[2] : box.min[2]}));
    }
    Vec3 centre() const { return 0.5 * (min + max); }
};

} // namespace vellomar
