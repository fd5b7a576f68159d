#include "convert/modifiers.h"

#include "convert/convert_context.h"
#include "convert/item_numbers.h"
#include "convert/object_model.h"
#include "dxf/list_cursor.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

namespace vellomar {
namespace {

// Offsets from the keyword to the closing brace item of each group.
constexpr int kPhotonsEnd = 6;
constexpr int kTranslateEnd = 8;
constexpr int kRotateEnd = 4;
constexpr int kScaleEnd = 3;

// A photons switch as the drawing writes it: a number, or one of POV-Ray's words for on and off.
std::string_view switchItem(std::string_view item, std::string_view what, ItemName group) {
    for (std::string_view word : {"on", "off", "true", "false", "yes", "no"})
        if (item == word) return item;
    return numberItem(item, what, group);
}

// The spacing multiplier, whether photons are refracted and reflected, and the ignore flag (1: the
// object collects none). A light's group takes no spacing and collects nothing.
Photons readPhotons(ListCursor& items, int p, std::string_view owner) {
    Photons photons;
    photons.forLight = owner == "light_source";
    const ItemName group{owner, " object's photons group"};
    if (!photons.forLight) photons.target = numberItem(items.item(p + 2), "spacing", group);
    photons.refraction = switchItem(items.item(p + 3), "refraction", group);
    photons.reflection = switchItem(items.item(p + 4), "reflection", group);
    photons.collectOff = itemToDouble(items.item(p + 5), "ignore flag", group) == 1 && !photons.forLight;
    return photons;
}

// A move from one drawing point to another; the items are read in their order, which the cursor
// reads fastest.
Translate readTranslate(ListCursor& items, int p) {
    Vec3 start, end;
    for (size_t k = 0; k < 3; ++k) start[k] = readLenient(items.item(p + 2 + static_cast<int>(k)));
    for (size_t k = 0; k < 3; ++k) end[k] = readLenient(items.item(p + 5 + static_cast<int>(k)));
    return {end - start};
}

// The drawing axis an item names (0 x, 1 y, 2 z), or -1 for any other text.
int axisOf(std::string_view axis) {
    if (axis.size() != 1) return -1;
    switch (axis[0]) {
    case 'x': case 'X': return 0;
    case 'y': case 'Y': return 1;
    case 'z': case 'Z': return 2;
    }
    return -1;
}

void readRotate(ListCursor& items, int p, std::string_view owner, const ConvertContext& ctx, ObjectSink& sink) {
    std::string_view axis = items.item(p + 2);
    Rotate rotate{axisOf(axis), readLenient(items.item(p + 3))};
    if (rotate.axis < 0) {
        // POV-Ray refuses "rotate *angle"; the rest of the object still renders.
        if (ctx.state.warnings.first("rotate axis not x, y or z"))
            ctx.reporter.warn("rotate axis " + quotedText(axis) + " of the " + std::string(owner) +
                              " object is not x, y or z: rotation left out");
        return;
    }
    sink.modifier(rotate);
}

// A factor, a mirror axis of the drawing ("X", "Y"), or one of POV-Ray's axis vectors x, y, z.
Scale readScale(ListCursor& items, int p, std::string_view owner) {
    Scale scale;
    scale.factor = items.item(p + 2);
    if (scale.factor == "X") scale.kind = Scale::Kind::MirrorX;
    else if (scale.factor == "Y") scale.kind = Scale::Kind::MirrorY;
    else if (scale.factor == "x" || scale.factor == "y" || scale.factor == "z") scale.kind = Scale::Kind::AxisVector;
    else numberItem(scale.factor, "scale factor", {owner, " object"});
    return scale;
}

} // namespace

bool isModifierKeyword(std::string_view item) {
    return item == "scale" || item == "translate" || item == "photons" || item == "rotate";
}

void readModifiers(ListCursor& items, int p, std::string_view owner, const ConvertContext& ctx, ObjectSink& sink) {
    // One group after the other; a long run of groups does not deepen the call stack.
    for (;;) {
        std::string_view keyword = items.item(p);
        ctx.reporter.showStatus(keyword);
        int closing = 0;
        if (keyword == "photons") {
            sink.modifier(readPhotons(items, p, owner));
            ctx.state.photonsUsed = true;
            closing = kPhotonsEnd;
        } else if (keyword == "translate") {
            sink.modifier(readTranslate(items, p));
            closing = kTranslateEnd;
        } else if (keyword == "rotate") {
            readRotate(items, p, owner, ctx, sink);
            closing = kRotateEnd;
        } else if (keyword == "scale") {
            sink.modifier(readScale(items, p, owner));
            closing = kScaleEnd;
        }
        int next = p + closing + 1;
        if (!isModifierKeyword(items.item(next))) return;
        p = next;
    }
}

} // namespace vellomar
