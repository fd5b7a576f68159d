#include "convert/primitives.h"

#include "convert/colour_names.h"
#include "convert/convert_context.h"
#include "convert/item_numbers.h"
#include "convert/object_model.h"
#include "convert/text_encoding.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

#include <cmath>

namespace vellomar {
namespace {

std::string ownerOf(const ObjectParts& object) { return std::string(object.keyword) + " object"; }

// The point of items first, first + 1, first + 2, each a number ("centre x", "centre y", ...).
ItemPoint pointItems(ObjectParts& object, int first, std::string_view what) {
    const ItemName owner{object.keyword, " object"};
    return {numberItem(object.items.item(first), {what, " x"}, owner),
            numberItem(object.items.item(first + 1), {what, " y"}, owner),
            numberItem(object.items.item(first + 2), {what, " z"}, owner)};
}

// POV-Ray refuses a cone or cylinder whose ends are closer than this ("Degenerate cylinder").
constexpr double kDegenerateLength = 1e-10;

// Measures the straight distance in drawing coordinates; the exchange of y and z on output does
// not alter it. Ends (1, 2, 3) and (1, 2, 3) give 0 and are refused, while (0, 0, 0) and (0, 0,
// 0.5) give 0.5 and pass. Call it before the block is opened.
void requireApart(const ItemPoint& a, const ItemPoint& b, const ObjectParts& object) {
    double dx = toDouble(b.x) - toDouble(a.x), dy = toDouble(b.y) - toDouble(a.y), dz = toDouble(b.z) - toDouble(a.z);
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kDegenerateLength)
        throw ConversionError(ErrorKind::BadInput, "the two ends of the " + ownerOf(object) +
                                                       " lie at one point, which POV-Ray refuses");
}

} // namespace

int readLightSource(ObjectParts& object, const ConvertContext&, ObjectSink& sink) {
    LightSource light;
    light.position = pointItems(object, 0, "position");
    light.fadeDistance = object.items.item(3);
    light.fadePower = object.items.item(4);
    light.colour = object.items.item(5);
    // A colour stays a word, and only one of colors.inc, which the texture library includes.
    if (!light.colour.empty() && !isColourName(light.colour))
        throw ConversionError(ErrorKind::BadInput, "colour " + quotedText(light.colour) +
                                                       " of the light_source object is no colour name of colors.inc");
    light.fades = itemToDouble(light.fadeDistance, "fade distance", "light_source object") > 0;
    if (light.fades) numberItem(light.fadePower, "fade power", "light_source object");
    sink.openPrimitive(light);
    return 6;
}

int readText(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink) {
    const std::string& font = ctx.options.fontFile;
    ctx.state.textObjects += 1;
    if (!ctx.options.basicOutput) ctx.state.utf8Strings = true;
    // POV-Ray reads a file name literally, without escapes, so a quote cannot be written in one.
    if (font.find('"') != font.npos)
        throw ConversionError(ErrorKind::BadInput, "the font file name " + font + " holds a double quote");
    ListCursor& items = object.items;
    std::string_view string = items.item(0);
    TextObject text;
    text.thickness = numberItem(items.item(1), "thickness", "text object");
    text.position = pointItems(object, 2, "insertion point");
    // The full output's scenes read strings as UTF-8 (charset utf8): a text in the drawing's code
    // page would show its bytes.
    text.string = ctx.options.basicOutput ? std::string(string) : textToUtf8(string, ctx.state.textEncoding);
    sink.openPrimitive(std::move(text));
    return 5;
}

int readBox(ObjectParts& object, const ConvertContext&, ObjectSink& sink) {
    ListCursor& items = object.items;
    Box box;
    box.corner = pointItems(object, 0, "first corner");
    box.oppositeX = numberItem(items.item(3), "opposite corner x", "box object");
    box.oppositeY = numberItem(items.item(4), "opposite corner y", "box object");
    // The opposite corner stands at the first corner's elevation plus the height (item 6).
    box.top = readLenient(box.corner.z) + readLenient(items.item(6));
    sink.openPrimitive(box);
    return 7;
}

int readSphere(ObjectParts& object, const ConvertContext&, ObjectSink& sink) {
    Sphere sphere;
    sphere.centre = pointItems(object, 0, "centre");
    sphere.radius = numberItem(object.items.item(3), "radius", "sphere object");
    sink.openPrimitive(sphere);
    return 4;
}

int readCone(ObjectParts& object, const ConvertContext&, ObjectSink& sink) {
    Cone cone;
    cone.base = pointItems(object, 0, "base centre");
    cone.apex = pointItems(object, 3, "apex");
    cone.radius = numberItem(object.items.item(6), "base radius", "cone object");
    requireApart(cone.base, cone.apex, object);
    sink.openPrimitive(cone);
    return 7;
}

int readCylinder(ObjectParts& object, const ConvertContext&, ObjectSink& sink) {
    Cylinder cylinder;
    cylinder.first = pointItems(object, 0, "first end");
    cylinder.second = pointItems(object, 3, "second end");
    cylinder.radius = numberItem(object.items.item(6), "radius", "cylinder object");
    requireApart(cylinder.first, cylinder.second, object);
    sink.openPrimitive(cylinder);
    return 7;
}

int readTorus(ObjectParts& object, const ConvertContext&, ObjectSink& sink) {
    Torus torus;
    torus.major = numberItem(object.items.item(0), "major radius", "torus object");
    torus.minor = numberItem(object.items.item(1), "minor radius", "torus object");
    sink.openPrimitive(torus);
    return 2;
}

} // namespace vellomar
