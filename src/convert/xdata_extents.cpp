#include "convert/xdata_extents.h"

#include "convert/modifiers.h"
#include "dxf/list_cursor.h"
#include "dxf/param_list.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vellomar {
namespace {

constexpr int kMaxDepth = 1000; // as deep as groups may nest

// The items of a list body, read in rising order.
class Items {
public:
    explicit Items(std::string_view body) : cursor_(body), count_(static_cast<int>(std::count(body.begin(), body.end(), ',')) + 1) {}
    int count() const { return count_; }
    std::string_view item(int i) { return cursor_.item(i); }
    double number(int i) { return readLenient(cursor_.item(i)); }
    Vec3 point(int first) { return {number(first), number(first + 1), number(first + 2)}; }

private:
    ListCursor cursor_;
    int count_;
};

Extents around(std::initializer_list<Vec3> points, double radius = 0) {
    Extents box;
    for (const Vec3& p : points) {
        box.add(p - Vec3{radius, radius, radius});
        box.add(p + Vec3{radius, radius, radius});
    }
    return box;
}

Extents xdataExtentsAt(std::string_view list, int depth);

// A group's children: the lists in the body before its first modifier group, each from its
// keyword to the "}" that closes its first "{". The index of the modifier group is left in
// `modifiers`.
Extents groupExtents(std::string_view body, int depth, int& modifiers) {
    Extents box;
    Items items(body);
    int i = 0;
    while (i < items.count() && !isModifierKeyword(items.item(i))) {
        const std::string_view first = items.item(i);
        int open = 0, end = i + 1;
        for (; end < items.count(); ++end) {
            std::string_view item = items.item(end);
            if (item == "{") ++open;
            else if (item == "}" && --open == 0) break;
        }
        if (end >= items.count()) break; // unbalanced: the converter takes the rest as one element
        const std::string_view last = items.item(end);
        const std::string_view child(first.data(), static_cast<size_t>(last.data() + last.size() - first.data()));
        box.add(xdataExtentsAt(child, depth + 1));
        i = end + 1;
    }
    modifiers = i;
    return box;
}

Affine turn(std::string_view axis, double degrees) {
    const double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    Affine a;
    if (axis == "x" || axis == "X") a.rows = {Vec3{1, 0, 0}, Vec3{0, c, -s}, Vec3{0, s, c}};
    else if (axis == "y" || axis == "Y") a.rows = {Vec3{c, 0, s}, Vec3{0, 1, 0}, Vec3{-s, 0, c}};
    else if (axis == "z" || axis == "Z") a = Affine::turnAboutZ(degrees);
    return a;
}

// The object's modifier groups from item p on, applied to its box in order.
Extents modified(Extents box, Items& items, int p) {
    for (;;) {
        std::string_view keyword = items.item(p);
        Affine map;
        int closing = 0;
        if (keyword == "translate") {
            map = Affine::translation(items.point(p + 5) - items.point(p + 2));
            closing = 8;
        } else if (keyword == "rotate") {
            map = turn(items.item(p + 2), items.number(p + 3));
            closing = 4;
        } else if (keyword == "scale") {
            std::string_view factor = items.item(p + 2);
            // The mirrors "X" and "Y" of the drawing's axes: POV-Ray's y and z turned over.
            const double s = items.number(p + 2);
            map = Affine::scaling(factor == "X" ? Vec3{1, 1, -1} : factor == "Y" ? Vec3{1, -1, 1} : Vec3{s, s, s});
            closing = 3;
        } else if (keyword == "photons") {
            closing = 6;
        } else {
            return box;
        }
        Extents moved;
        moved.add(box, map);
        box = moved;
        p += closing + 1;
    }
}

Extents bodyExtents(std::string_view keyword, std::string_view body, int depth) {
    Items items(body);
    Extents box;
    int modifiers = 0;
    if (keyword == "sphere") {
        box = around({items.point(0)}, std::fabs(items.number(3)));
        modifiers = 4;
    } else if (keyword == "box") {
        const Vec3 corner = items.point(0);
        box = around({corner, {items.number(3), items.number(4), corner[2] + items.number(6)}});
        modifiers = 7;
    } else if (keyword == "cone" || keyword == "cylinder") {
        box = around({items.point(0), items.point(3)}, std::fabs(items.number(6)));
        modifiers = 7;
    } else if (keyword == "torus") {
        const double outer = std::fabs(items.number(0)) + std::fabs(items.number(1)), minor = std::fabs(items.number(1));
        box = around({{-outer, -outer, -minor}, {outer, outer, minor}});
        modifiers = 2;
    } else if (keyword == "text") {
        const Vec3 at = items.point(2);
        const double width = 0.6 * static_cast<double>(items.item(0).size());
        box = around({at, at + Vec3{width, items.number(1), 1}});
        modifiers = 5;
    } else if (keyword == "prism" || keyword == "lathe") {
        // The outline's points from item 5, three items each: a prism's lie across its sweep
        // from the base (item 2) up by item 3, a lathe's are turned about the up axis.
        std::vector<double> xs, ys;
        for (modifiers = 5; isNumeric(items.item(modifiers)); modifiers += 3) {
            xs.push_back(items.number(modifiers));
            ys.push_back(items.number(modifiers + 1));
        }
        if (!xs.empty()) {
            const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
            const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
            if (keyword == "prism") {
                const double base = items.number(2), top = base + items.number(3);
                box = around({{*xMin, *yMin, base}, {*xMax, *yMax, top}});
            } else {
                const double radius = std::max(std::fabs(*xMin), std::fabs(*xMax));
                box = around({{-radius, -radius, *yMin}, {radius, radius, *yMax}});
            }
        }
    } else if ((keyword == "merge" || keyword == "difference" || keyword == "intersection" || keyword == "union") &&
               depth < kMaxDepth) {
        box = groupExtents(body, depth, modifiers);
    } else {
        return box; // a light source, or a keyword the converter does not know
    }
    return modified(box, items, modifiers);
}

Extents xdataExtentsAt(std::string_view list, int depth) {
    return bodyExtents(getListItem(list, 0), getBraceBody(list), depth);
}

} // namespace

Extents xdataExtents(std::string_view list) { return xdataExtentsAt(list, 0); }

} // namespace vellomar
