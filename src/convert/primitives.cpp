#include "convert/primitives.h"

#include "convert/colour_names.h"
#include "convert/item_numbers.h"
#include "convert/pov_point.h"
#include "convert/pov_string.h"
#include "convert/text_encoding.h"
#include "convert/convert_context.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

#include <cmath>

namespace vellomar {
namespace {

// Writes the opening line at the current level and returns the inner level, now current.
int open(std::string& out, std::string_view opening, ObjectState& state) {
    appendIndent(out, state.indentLevel);
    out += opening;
    out += '\n';
    return ++state.indentLevel;
}

void appendLine(std::string& out, int level, std::string_view text) {
    appendIndent(out, level);
    out += text;
    out += '\n';
}

std::string ownerOf(const ObjectParts& object) { return std::string(object.keyword) + " object"; }

// The point of items first, first + 1, first + 2, each a number ("centre x", "centre y", ...).
struct ItemPoint {
    std::string_view x, y, z;
};

ItemPoint pointItems(ObjectParts& object, int first, std::string_view what) {
    const ItemName owner{object.keyword, " object"};
    return {numberItem(object.items.item(first), {what, " x"}, owner),
            numberItem(object.items.item(first + 1), {what, " y"}, owner),
            numberItem(object.items.item(first + 2), {what, " z"}, owner)};
}

// Begins a line with the point.
void startPointLine(std::string& out, int level, const ItemPoint& point) {
    appendIndent(out, level);
    appendPovPoint(out, point.x, point.y, point.z);
}

// POV-Ray refuses a cone or cylinder whose ends are closer than this ("Degenerate cylinder").
constexpr double kDegenerateLength = 1e-10;

void requireApart(const ItemPoint& a, const ItemPoint& b, const ObjectParts& object) {
    double dx = toDouble(b.x) - toDouble(a.x), dy = toDouble(b.y) - toDouble(a.y), dz = toDouble(b.z) - toDouble(a.z);
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kDegenerateLength)
        throw ConversionError(ErrorKind::BadInput, "the two ends of the " + ownerOf(object) +
                                                       " lie at one point, which POV-Ray refuses");
}

} // namespace

int appendLightSource(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    const ItemPoint position = pointItems(object, 0, "position");
    std::string_view fadeDistance = object.items.item(3);
    std::string_view fadePower = object.items.item(4);
    std::string_view color = object.items.item(5);
    // A colour stays a word, and only one of colors.inc, which the texture library includes.
    if (!color.empty() && !isColourName(color))
        throw ConversionError(ErrorKind::BadInput, "colour " + quotedText(color) + " of the light_source object is no "
                                                                                   "colour name of colors.inc");
    const bool fades = itemToDouble(fadeDistance, "fade distance", "light_source object") > 0;
    if (fades) numberItem(fadePower, "fade power", "light_source object");
    int level = open(out, "light_source {", ctx.state);
    startPointLine(out, level, position);
    out += '\n';
    appendIndent(out, level);
    out += "color ";
    out += color.empty() ? std::string_view("White") : color;
    out += '\n';
    if (fades) {
        appendIndent(out, level);
        out += "fade_distance ";
        out += fadeDistance;
        out += '\n';
        appendIndent(out, level);
        out += "fade_power ";
        out += fadePower;
        out += '\n';
    }
    return 6;
}

int appendText(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    const std::string& font = ctx.options.fontFile;
    ctx.state.textObjects += 1;
    if (!ctx.options.basicOutput) ctx.state.utf8Strings = true;
    // POV-Ray reads a file name literally, without escapes, so a quote cannot be written in one.
    if (font.find('"') != font.npos)
        throw ConversionError(ErrorKind::BadInput, "the font file name " + font + " holds a double quote");
    ListCursor& items = object.items;
    std::string_view string = items.item(0);
    std::string_view thickness = numberItem(items.item(1), "thickness", "text object");
    const ItemPoint at = pointItems(object, 2, "insertion point");
    int level = open(out, "text {", ctx.state);
    appendLine(out, level, "ttf");
    appendIndent(out, level);
    out += '"';
    out += font;
    out += "\"\n";
    // The full output's scenes read strings as UTF-8 (charset utf8): a text in the drawing's code
    // page would show its bytes.
    appendLine(out, level, povString(ctx.options.basicOutput ? std::string(string)
                                                               : textToUtf8(string, ctx.state.textEncoding)));
    appendLine(out, level, thickness);
    appendLine(out, level, "0");
    appendIndent(out, level);
    out += "translate ";
    appendPovPoint(out, at.x, at.y, at.z);
    out += '\n';
    return 5;
}

int appendBox(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    ListCursor& items = object.items;
    const ItemPoint corner = pointItems(object, 0, "first corner");
    // The opposite corner stands at the first corner's elevation plus the height (item 6).
    std::string_view elevation = corner.z;
    std::string_view oppositeX = numberItem(items.item(3), "opposite corner x", "box object");
    std::string_view oppositeY = numberItem(items.item(4), "opposite corner y", "box object");
    std::string_view height = items.item(6);
    int level = open(out, "box {", ctx.state);
    startPointLine(out, level, corner);
    out += ",\n";
    appendIndent(out, level);
    out += '<';
    out += oppositeX;
    out += ", ";
    appendDouble(out, readLenient(elevation) + readLenient(height));
    out += ", ";
    out += oppositeY;
    out += ">\n";
    return 7;
}

int appendSphere(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    const ItemPoint centre = pointItems(object, 0, "centre");
    std::string_view radius = numberItem(object.items.item(3), "radius", "sphere object");
    int level = open(out, "sphere {", ctx.state);
    startPointLine(out, level, centre);
    out += ", ";
    out += radius;
    out += '\n';
    return 4;
}

int appendCone(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    const ItemPoint base = pointItems(object, 0, "base centre"), apex = pointItems(object, 3, "apex");
    std::string_view radius = numberItem(object.items.item(6), "base radius", "cone object");
    requireApart(base, apex, object);
    int level = open(out, "cone {", ctx.state);
    startPointLine(out, level, base);
    out += ", ";
    out += radius;
    out += '\n';
    startPointLine(out, level, apex);
    out += ", 0.0\n";
    return 7;
}

int appendCylinder(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    const ItemPoint first = pointItems(object, 0, "first end"), second = pointItems(object, 3, "second end");
    std::string_view radius = numberItem(object.items.item(6), "radius", "cylinder object");
    requireApart(first, second, object);
    int level = open(out, "cylinder {", ctx.state);
    startPointLine(out, level, first);
    out += ", \n";
    startPointLine(out, level, second);
    out += ", ";
    out += radius;
    out += '\n';
    return 7;
}

int appendTorus(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    std::string_view major = numberItem(object.items.item(0), "major radius", "torus object");
    std::string_view minor = numberItem(object.items.item(1), "minor radius", "torus object");
    appendIndent(out, ctx.state.indentLevel);
    out += "torus {";
    out += major;
    out += ", ";
    out += minor;
    out += '\n';
    ++ctx.state.indentLevel;
    return 2;
}

} // namespace vellomar
