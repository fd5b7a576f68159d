#include "convert/xdata_extents.h"

#include "convert/modifiers.h"
#include "dxf/param_list.h"
#include "dxf/record.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

namespace vellomar {
namespace {

constexpr int kMaxDepth = 1000; // as deep as groups may nest

// A plain decimal ("-12.5") as drawings write their numbers, read without the general reading
// (which takes the rest) and to within a unit of the last place: enough to frame a view.
inline double quickNumber(std::string_view text) {
    static constexpr double kTenths[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9,
                                         1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18};
    const char* p = text.data();
    const char* const end = p + text.size();
    if (text.empty() || text.size() > 18) return readLenient(text);
    const bool negative = *p == '-';
    p += negative;
    const char* const first = p;
    uint64_t digits = 0;
    auto digit = [&] { return p < end && static_cast<unsigned>(*p - '0') < 10; };
    while (digit()) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
    const size_t integerDigits = static_cast<size_t>(p - first);
    size_t decimals = 0;
    if (p < end && *p == '.') {
        const char* const point = ++p;
        while (digit()) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
        decimals = static_cast<size_t>(p - point);
    }
    if (p != end || integerDigits + decimals == 0) return readLenient(text);
    const double value = static_cast<double>(digits) * kTenths[decimals];
    return negative ? -value : value;
}

// The items of the program's extended data of a record (the values getXDataList joins), read
// once from front to back as the record holds them: a drawing may hold a great many objects.
class Items {
public:
    // The items end where the next application's data begins (its 1001 group) or the record ends.
    explicit Items(const Record& record) {
        const std::span<const Group> groups = record.groups();
        size_t i = 0;
        while (i < groups.size() && !(groups[i].code == kApplicationCode && groups[i].value == kApplicationName)) ++i;
        size_t first = i + 1;
        while (first < groups.size() && groups[first].code != kApplicationCode && groups[first].value.empty()) ++first;
        size_t last = first;
        while (last < groups.size() && groups[last].code != kApplicationCode) ++last;
        if (first < last) {
            at_ = groups.data() + first;
            end_ = groups.data() + last;
        }
    }

    bool done() const { return at_ == end_; }
    std::string_view next() { return at_ == end_ ? std::string_view() : (at_++)->value; }
    std::string_view peek() const { return at_ == end_ ? std::string_view() : at_->value; }
    // The next item as a number (lenient: 0 for what is none); an item "}" is left unread, as the
    // end of a list shorter than its keyword wants.
    double number() {
        if (at_ == end_) return 0;
        const std::string_view item = at_->value;
        if (item.size() == 1 && item[0] == '}') return 0;
        ++at_;
        return quickNumber(item);
    }
    Vec3 point() {
        const double x = number(), y = number();
        return {x, y, number()};
    }
    // Passes over up to `count` items, not past a "}".
    void skip(int count) {
        for (int i = 0; i < count && peek() != "}"; ++i) next();
    }

private:
    const Group* at_ = nullptr;
    const Group* end_ = nullptr;
};

Extents around(std::initializer_list<Vec3> points, double radius = 0) {
    Extents box;
    for (const Vec3& p : points) {
        box.add(p - Vec3{radius, radius, radius});
        box.add(p + Vec3{radius, radius, radius});
    }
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

// Reads on past the "}" that closes a "{" already read.
void skipGroup(Items& items) {
    for (int open = 1; open > 0 && !items.done();) {
        std::string_view item = items.next();
        if (item == "{") ++open;
        else if (item == "}") --open;
    }
}

// The rest of an object up to its closing "}": its modifier groups, applied to its box in order.
Extents modified(Extents box, Items& items) {
    while (!items.done()) {
        std::string_view keyword = items.next();
        if (keyword == "}") break;
        if (keyword == "{") {
            skipGroup(items);
            continue;
        }
        // Numbers and words of other kinds are passed over before the keywords are compared.
        if (keyword.size() < 5 || keyword[0] < 'a' || !isModifierKeyword(keyword) || items.peek() != "{") continue;
        items.next();
        if (keyword == "translate") {
            const Vec3 from = items.point();
            const Vec3 by = items.point() - from;
            if (!box.empty()) box = {box.min + by, box.max + by};
        } else if (keyword == "rotate") {
            std::string_view axis = items.next();
            Extents turned;
            turned.add(box, turn(axis, items.number()));
            box = turned;
        } else if (keyword == "scale") {
            std::string_view factor = items.peek();
            const double s = items.number();
            // The mirrors "X" and "Y" of the drawing's axes: POV-Ray's y and z turned over.
            Extents scaled;
            const Vec3 factors = factor == "X" ? Vec3{1, 1, -1} : factor == "Y" ? Vec3{1, -1, 1} : Vec3{s, s, s};
            scaled.add(box, Affine::scaling(factors));
            box = scaled;
        }
        skipGroup(items);
    }
    return box;
}

// From the item after the keyword's "{" to the object's closing "}".
Extents objectExtents(std::string_view keyword, Items& items, int depth);

// A group's children, each a keyword and its list, up to its first modifier group. What an
// intersection or a difference draws lies inside its first child: the others are passed over.
Extents groupExtents(Items& items, bool firstOnly, int depth) {
    Extents box;
    for (bool first = true; !items.done(); first = false) {
        std::string_view keyword = items.peek();
        if (keyword == "}" || isModifierKeyword(keyword)) break;
        items.next();
        if (items.next() != "{") continue;
        if (first || !firstOnly) box.add(objectExtents(keyword, items, depth + 1));
        else skipGroup(items);
    }
    return box;
}

Extents objectExtents(std::string_view keyword, Items& items, int depth) {
    Extents box;
    if (keyword == "sphere") {
        const Vec3 centre = items.point();
        box = around({centre}, std::fabs(items.number()));
    } else if (keyword == "box") {
        const Vec3 corner = items.point();
        const double x = items.number(), y = items.number();
        items.skip(1); // not read by the box either
        box = around({corner, {x, y, corner[2] + items.number()}});
    } else if (keyword == "cone" || keyword == "cylinder") {
        const Vec3 a = items.point(), b = items.point();
        box = around({a, b}, std::fabs(items.number()));
    } else if (keyword == "torus") {
        const double major = std::fabs(items.number()), minor = std::fabs(items.number());
        box = around({{-major - minor, -major - minor, -minor}, {major + minor, major + minor, minor}});
    } else if (keyword == "text") {
        // A line of glyphs one unit high, about 0.6 wide each, its thickness deep.
        const double width = 0.6 * static_cast<double>(items.next().size()), thickness = items.number();
        const Vec3 at = items.point();
        box = around({at, at + Vec3{width, thickness, 1}});
    } else if (keyword == "prism" || keyword == "lathe") {
        // The outline's points from item 5, three items each: a prism's lie across its sweep from
        // the base (item 2) up by item 3, a lathe's are turned about the up axis.
        items.next();
        items.next();
        const double base = items.number(), sweep = items.number();
        items.next();
        Extents outline;
        while (isNumeric(items.peek())) {
            const double x = quickNumber(items.next()), y = items.number();
            items.number();
            outline.add(Vec3{x, y, 0});
        }
        if (!outline.empty()) {
            if (keyword == "prism") {
                box = around({{outline.min[0], outline.min[1], base}, {outline.max[0], outline.max[1], base + sweep}});
            } else {
                const double radius = std::max(std::fabs(outline.min[0]), std::fabs(outline.max[0]));
                box = around({{-radius, -radius, outline.min[1]}, {radius, radius, outline.max[1]}});
            }
        }
    } else if ((keyword == "merge" || keyword == "union") && depth < kMaxDepth) {
        box = groupExtents(items, false, depth);
    } else if ((keyword == "difference" || keyword == "intersection") && depth < kMaxDepth) {
        box = groupExtents(items, true, depth);
    } else if (keyword == "light_source") {
        items.skip(6); // it draws nothing
    }
    // What follows an object's own items are its modifiers.
    return modified(box, items);
}

} // namespace

Extents xdataExtents(const Record& record) {
    Items items(record);
    std::string_view keyword = items.next();
    if (items.next() != "{") return {};
    return objectExtents(keyword, items, 0);
}

} // namespace vellomar
