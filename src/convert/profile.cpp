#include "convert/profile.h"

#include "convert/item_numbers.h"
#include "convert/convert_context.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

#include <vector>

namespace vellomar {
namespace {

constexpr int kFirstPointItem = 5;
constexpr int kItemsPerPoint = 3;
constexpr size_t kUsualPoints = 16;

// A point of the outline as it is written: each value read as a single and written back.
struct ProfilePoint {
    char x[kMaxNumberText];
    char y[kMaxNumberText];
    uint8_t xSize, ySize;
};

void appendPointLine(std::string& out, int level, const ProfilePoint& point, std::string_view separator) {
    appendIndent(out, level);
    out += '<';
    out.append(point.x, point.xSize);
    out += separator;
    out.append(point.y, point.ySize);
    out += ">\n";
}

} // namespace

int appendProfile(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    ListCursor& items = object.items;
    const bool prism = object.keyword == "prism";
    const ItemName owner{object.keyword, " object"};
    std::string_view base = items.item(2), sweep = items.item(3), selector = items.item(4);

    std::vector<ProfilePoint> points;
    points.reserve(kUsualPoints); // one allocation for most outlines, not one per doubling
    int i = kFirstPointItem;
    for (; isNumeric(items.item(i)); i += kItemsPerPoint) {
        ProfilePoint& point = points.emplace_back();
        point.xSize = static_cast<uint8_t>(itemToSingleText(point.x, items.item(i), "x value", owner).end - point.x);
        point.ySize = static_cast<uint8_t>(itemToSingleText(point.y, items.item(i + 1), "y value", owner).end - point.y);
    }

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
            if (toDouble(std::string_view(points[p].x, points[p].xSize)) < 0)
                throw ConversionError(ErrorKind::BadInput,
                                      "point " + std::to_string(p + 1) + " of the outline of the lathe object has x " +
                                          std::string(points[p].x, points[p].xSize) +
                                          "; POV-Ray turns the outline about its axis and needs x 0 or more");
    if (prism) numberItem(base, "base height", owner);
    const size_t count = points.size() + (linear ? 1 : 2);

    appendIndent(out, ctx.state.indentLevel);
    out += object.keyword;
    out += linear ? " { linear_spline " : " { quadratic_spline ";
    if (prism) {
        out += base;
        out += ", ";
        appendDouble(out, readLenient(base) + readLenient(sweep));
        out += ", ";
    }
    appendInteger(out, static_cast<long long>(count));
    out += ",\n";
    int level = ++ctx.state.indentLevel;

    if (!linear) appendPointLine(out, level, points.back(), ",");
    for (const ProfilePoint& point : points) {
        appendPointLine(out, level, point, ", ");
        ctx.spill(out);
    }
    appendPointLine(out, level, points.front(), ", ");
    return i;
}

} // namespace vellomar
