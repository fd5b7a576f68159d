#include "convert/primitives.h"

#include "convert/item_numbers.h"
#include "convert/pov_point.h"
#include "convert/pov_string.h"
#include "convert/convert_context.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"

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

// Begins a line with the point of items first, first + 1, first + 2.
void startPointLine(std::string& out, int level, ListCursor& items, int first) {
    std::string_view x = items.item(first), y = items.item(first + 1), z = items.item(first + 2);
    appendIndent(out, level);
    appendPovPoint(out, x, y, z);
}

} // namespace

int appendLightSource(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    int level = open(out, "light_source {", ctx.state);
    startPointLine(out, level, object.items, 0);
    out += '\n';
    std::string_view fadeDistance = object.items.item(3);
    std::string_view fadePower = object.items.item(4);
    std::string_view color = object.items.item(5);
    appendIndent(out, level);
    out += "color ";
    out += color.empty() ? std::string_view("White") : color;
    out += '\n';
    if (itemToDouble(fadeDistance, "fade distance", "light_source object") > 0) {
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
    std::string font = ctx.options.fontFile;
    ctx.state.textObjects += 1;
    // POV-Ray reads a file name literally, without escapes, so a quote cannot be written in one.
    if (font.find('"') != font.npos)
        throw ConversionError(ErrorKind::BadInput, "the font file name " + font + " holds a double quote");
    ListCursor& items = object.items;
    std::string_view string = items.item(0), thickness = items.item(1);
    std::string_view x = items.item(2), y = items.item(3), z = items.item(4);
    int level = open(out, "text {", ctx.state);
    appendLine(out, level, "ttf");
    appendLine(out, level, "\"" + font + "\"");
    std::string quoted = "\"";
    quoted += povStringBody(string);
    quoted += '"';
    appendLine(out, level, quoted);
    appendLine(out, level, thickness);
    appendLine(out, level, "0");
    appendIndent(out, level);
    out += "translate ";
    appendPovPoint(out, x, y, z);
    out += '\n';
    return 5;
}

int appendBox(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    ListCursor& items = object.items;
    int level = open(out, "box {", ctx.state);
    startPointLine(out, level, items, 0);
    out += ",\n";
    // The opposite corner stands at the first corner's elevation plus the height (item 6).
    std::string_view elevation = items.item(2);
    std::string_view oppositeX = items.item(3), oppositeY = items.item(4), height = items.item(6);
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
    int level = open(out, "sphere {", ctx.state);
    startPointLine(out, level, object.items, 0);
    out += ", ";
    out += object.items.item(3);
    out += '\n';
    return 4;
}

int appendCone(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    ListCursor& items = object.items;
    int level = open(out, "cone {", ctx.state);
    startPointLine(out, level, items, 0);
    out += ", ";
    out += items.item(6);
    out += '\n';
    startPointLine(out, level, items, 3);
    out += ", 0.0\n";
    return 7;
}

int appendCylinder(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    ListCursor& items = object.items;
    int level = open(out, "cylinder {", ctx.state);
    startPointLine(out, level, items, 0);
    out += ", \n";
    startPointLine(out, level, items, 3);
    out += ", ";
    out += items.item(6);
    out += '\n';
    return 7;
}

int appendTorus(std::string& out, ObjectParts& object, const ConvertContext& ctx) {
    std::string opening = "torus {";
    opening += object.items.item(0);
    opening += ", ";
    opening += object.items.item(1);
    open(out, opening, ctx.state);
    return 2;
}

} // namespace vellomar
