/*
 * Gathers the outline of a prism or lathe into one Profile, which reaches the sink only after its
 * checks have passed. The points are read first, since their number decides both whether the
 * outline suffices and which item index is returned. Coordinates are kept as single-precision text
 * and turned back into numbers only to test a lathe's x values. A prism also gets its base and top
 * heights.
 */
#include "convert/profile.h"

#include "convert/item_numbers.h"
#include "convert/object_model.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

#include <vector>

namespace vellomar {
namespace {

constexpr int kFirstPointItem = 5;
constexpr int kItemsPerPoint = 3;
constexpr size_t kUsualPoints = 16;

} // namespace

int readProfile(ObjectParts& object, const ConvertContext&, ObjectSink& sink) {
    ListCursor& items = object.items;
    const bool prism = object.keyword == "prism";
    const ItemName owner{object.keyword, " object"};
    std::string_view base = items.item(2), sweep = items.item(3), selector = items.item(4);

    Profile profile;
    profile.prism = prism;
    std::vector<ProfilePoint>& points = profile.points;
    points.reserve(kUsualPoints); // one allocation for most outlines, not one per doubling
    int i = kFirstPointItem;
    // Only an item in the x position can end the outline: with two points, i runs 5, 8 and stops
    // at 11.
    for (; isNumeric(items.item(i)); i += kItemsPerPoint) {
        ProfilePoint& point = points.emplace_back();
        // The text goes into the point's own buffer, so its length is the returned end minus the
        // buffer's start.
        point.xSize = static_cast<uint8_t>(itemToSingleText(point.x, items.item(i), "x value", owner).end - point.x);
        point.ySize = static_cast<uint8_t>(itemToSingleText(point.y, items.item(i + 1), "y value", owner).end - point.y);
    }

    // Converted for a lathe too, and ahead of the empty-outline check, so a selector error comes
    // first.
    const bool linear = itemToDouble(selector, "spline selector", owner) == 0;
    if (points.empty())
        throw ConversionError(ErrorKind::SubscriptOutOfRange,
                              "the outline of the " + owner.text() + " has no point (item 5 " +
                                  quotedText(items.item(kFirstPointItem)) + " is not a number)");
    // POV-Ray refuses a prism of fewer points: three with the closing one, five with the control point too.
    const size_t fewest = linear ? 2 : 3;
    if (prism && points.size() < fewest)
        throw ConversionError(ErrorKind::BadInput, "the outline of the prism object has " +
                                                       std::to_string(points.size()) + " point(s); POV-Ray needs " +
                                                       std::to_string(fewest) + " for a " +
                                                       (linear ? "linear" : "quadratic") + " spline");
    // POV-Ray turns a lathe's outline about its y axis and refuses a point left of it ("Incorrect
    // point in lathe").
    if (!prism)
        for (size_t p = 0; p < points.size(); ++p)
            if (toDouble(points[p].xText()) < 0)
                throw ConversionError(ErrorKind::BadInput,
                                      "point " + std::to_string(p + 1) + " of the outline of the lathe object has x " +
                                          std::string(points[p].xText()) +
                                          "; POV-Ray turns the outline about its axis and needs x 0 or more");
    // The sweep is relative to the base: base 2 and sweep 3 give top 5. A lathe's items 2 and 3
    // are never converted.
    if (prism) {
        profile.base = numberItem(base, "base height", owner);
        profile.top = readLenient(base) + readLenient(sweep);
    }
    profile.linear = linear;
    sink.openPrimitive(std::move(profile));
    return i;
}

} // namespace vellomar
