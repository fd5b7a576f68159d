#include "convert/modifiers.h"

#include "convert/item_numbers.h"
#include "dxf/list_cursor.h"
#include "convert/convert_context.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

namespace vellomar {
namespace {

// Offsets from the keyword to the closing brace item of each group.
constexpr int kPhotonsEnd = 6;
constexpr int kTranslateEnd = 8;
constexpr int kRotateEnd = 4;
constexpr int kScaleEnd = 3;

// POV-Ray 3.7 syntax for the object photons block: the spacing multiplier is "target", and an
// object that ignores photons does not collect them. A light's photons block takes only whether
// its photons are refracted and reflected.
// A photons switch as the drawing writes it: a number, or one of POV-Ray's words for on and off.
std::string_view switchItem(std::string_view item, std::string_view what, ItemName group) {
    for (std::string_view word : {"on", "off", "true", "false", "yes", "no"})
        if (item == word) return item;
    return numberItem(item, what, group);
}

void appendPhotons(std::string& out, ListCursor& items, int p, std::string_view owner, int level,
                   ObjectState& state) {
    const bool light = owner == "light_source";
    const ItemName group{owner, " object's photons group"};
    std::string_view spacing = light ? std::string_view() : numberItem(items.item(p + 2), "spacing", group);
    std::string_view refraction = switchItem(items.item(p + 3), "refraction", group);
    std::string_view reflection = switchItem(items.item(p + 4), "reflection", group);
    std::string_view ignoreFlag = items.item(p + 5);
    appendIndent(out, level);
    out += "photons {\n";
    if (!light) {
        appendIndent(out, level + 1);
        out += "target ";
        out += spacing;
        out += '\n';
    }
    appendIndent(out, level + 1);
    out += "refraction ";
    out += refraction;
    out += '\n';
    appendIndent(out, level + 1);
    out += "reflection ";
    out += reflection;
    out += '\n';
    if (itemToDouble(ignoreFlag, "ignore flag", group) == 1 && !light) {
        appendIndent(out, level + 1);
        out += "collect off\n";
    }
    appendIndent(out, level);
    out += '}'; // no line end: the next line goes on from here
    state.photonsUsed = true;
}

// A move from one drawing point to another, as a POV-Ray vector (second and third swapped).
void appendTranslate(std::string& out, ListCursor& items, int p, int level) {
    double start[3], end[3];
    for (int k = 0; k < 3; ++k) start[k] = readLenient(items.item(p + 2 + k));
    for (int k = 0; k < 3; ++k) end[k] = readLenient(items.item(p + 5 + k));
    appendIndent(out, level);
    out += "translate <";
    appendDouble(out, end[0] - start[0]);
    out += ", ";
    appendDouble(out, end[2] - start[2]);
    out += ", ";
    appendDouble(out, end[1] - start[1]);
    out += ">\n";
}

// The POV-Ray axis for a drawing axis: y and z change places. Empty for any other text.
std::string_view povAxis(std::string_view axis) {
    if (axis.size() != 1) return {};
    switch (axis[0]) {
    case 'x': case 'X': return "x";
    case 'y': case 'Y': return "z";
    case 'z': case 'Z': return "y";
    }
    return {};
}

void appendRotate(std::string& out, ListCursor& items, int p, std::string_view owner, int level,
                  const ConvertContext& ctx) {
    std::string_view axis = items.item(p + 2);
    double angle = negateNumber(readLenient(items.item(p + 3)));
    std::string_view povName = povAxis(axis);
    if (povName.empty()) {
        // POV-Ray refuses "rotate *angle"; the rest of the object still renders.
        if (ctx.state.warnings.first("rotate axis not x, y or z"))
            ctx.reporter.warn("rotate axis " + quotedText(axis) + " of the " + std::string(owner) +
                              " object is not x, y or z: rotation left out");
        return;
    }
    appendIndent(out, level);
    out += "rotate ";
    out += povName;
    out += '*';
    appendDouble(out, angle);
    out += '\n';
}

// A factor, a mirror axis of the drawing ("X", "Y"), or one of POV-Ray's axis vectors x, y, z.
void appendScale(std::string& out, ListCursor& items, int p, std::string_view owner, int level) {
    std::string_view factor = items.item(p + 2);
    const bool axis = factor == "x" || factor == "y" || factor == "z";
    if (factor != "X" && factor != "Y" && !axis) numberItem(factor, "scale factor", {owner, " object"});
    appendIndent(out, level);
    if (factor == "X") out += "scale <1, -1, 1>";
    else if (factor == "Y") out += "scale <1, 1, -1>";
    else {
        out += "scale ";
        out += factor;
    }
    out += '\n';
}

} // namespace

bool isModifierKeyword(std::string_view item) {
    return item == "scale" || item == "translate" || item == "photons" || item == "rotate";
}

std::string convertModifiers(std::string_view body, int p, std::string_view owner, const ConvertContext& ctx) {
    std::string out;
    ListCursor items(body);
    appendModifiers(out, items, p, owner, ctx);
    return out;
}

void appendModifiers(std::string& out, ListCursor& items, int p, std::string_view owner, const ConvertContext& ctx) {
    const int level = ctx.state.indentLevel;
    // One group after the other; a long run of groups does not deepen the call stack.
    for (;;) {
        std::string_view keyword = items.item(p);
        ctx.reporter.showStatus(keyword);
        int closing = 0;
        if (keyword == "photons") {
            appendPhotons(out, items, p, owner, level, ctx.state);
            closing = kPhotonsEnd;
        } else if (keyword == "translate") {
            appendTranslate(out, items, p, level);
            closing = kTranslateEnd;
        } else if (keyword == "rotate") {
            appendRotate(out, items, p, owner, level, ctx);
            closing = kRotateEnd;
        } else if (keyword == "scale") {
            appendScale(out, items, p, owner, level);
            closing = kScaleEnd;
        }
        int next = p + closing + 1;
        if (!isModifierKeyword(items.item(next))) return;
        ctx.spill(out);
        p = next;
    }
}

double negateNumber(double value) { return 0.0 - value; }

} // namespace vellomar
