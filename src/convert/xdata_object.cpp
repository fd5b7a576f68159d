/*
 * Turns one object's parameter list into scene text. The keyword picks a branch from a table, the
 * branch writes the object's own part and leaves its brace open, and the steps common to the known
 * kinds follow: surface line, modifiers, closing brace. Groups come back through appendXDataObject
 * for their children, so one nesting level in ctx.state serves the whole recursion and has to be
 * restored after each object.
 */
#include "convert/xdata_object.h"

#include "convert/layer_surface.h"
#include "convert/modifiers.h"
#include "convert/object_branch.h"
#include "convert/object_group.h"
#include "convert/primitives.h"
#include "convert/profile.h"
#include "dxf/list_cursor.h"
#include "dxf/param_list.h"
#include "convert/convert_context.h"
#include "foundation/indent.h"

#include <algorithm>


namespace vellomar {
namespace {

struct BranchEntry {
    std::string_view keyword;
    ObjectBranch branch;
};

// Kinds that share a function are told apart by the keyword passed along in ObjectParts. The match
// is exact, case included.
constexpr BranchEntry kBranches[] = {
    {"light_source", appendLightSource},
    {"text", appendText},
    {"box", appendBox},
    {"sphere", appendSphere},
    {"cone", appendCone},
    {"cylinder", appendCylinder},
    {"torus", appendTorus},
    {"prism", appendProfile},
    {"lathe", appendProfile},
    {"merge", appendGroup},
    {"difference", appendGroup},
    {"intersection", appendGroup},
    {"union", appendGroup},
};

ObjectBranch findBranch(std::string_view keyword) {
    for (const BranchEntry& entry : kBranches)
        if (entry.keyword == keyword) return entry.branch;
    return nullptr;
}

// Puts the nesting level back however the object's conversion ends.
class LevelGuard {
public:
    // Has to be built before the branch runs, since the level found here is the one the closing
    // brace is indented to.
    explicit LevelGuard(ObjectState& state) : state_(state), outer_(state.indentLevel) {}
    ~LevelGuard() { state_.indentLevel = outer_; }
    LevelGuard(const LevelGuard&) = delete;
    LevelGuard& operator=(const LevelGuard&) = delete;

    int outer() const { return outer_; }

private:
    ObjectState& state_;
    int outer_;
};

void showConverting(Reporter& reporter, std::string_view keyword) {
    constexpr std::string_view kBefore = "Converting ", kAfter = " object...";
    char buffer[80]; // every keyword fits; no allocation per object
    // The fixed words take 21 of the 80 bytes, so a keyword of up to 59 characters is put together
    // in the buffer; a longer one from a drawing takes the allocating way.
    if (keyword.size() > sizeof buffer - kBefore.size() - kAfter.size()) {
        reporter.showStatus(std::string(kBefore) + std::string(keyword) + std::string(kAfter));
        return;
    }
    char* end = std::copy(kBefore.begin(), kBefore.end(), buffer);
    end = std::copy(keyword.begin(), keyword.end(), end);
    end = std::copy(kAfter.begin(), kAfter.end(), end);
    reporter.showStatus(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

} // namespace

void appendXDataObject(std::string& out, std::string_view list, std::string_view layer, const ConvertContext& ctx) {
    std::string_view body = getBraceBody(list);
    std::string_view keyword = getListItem(list, 0);
    showConverting(ctx.reporter, keyword);
    ObjectBranch branch = findBranch(keyword);
    // Leaves before anything is appended, so an unknown keyword adds nothing to `out`, though its
    // status has been shown.
    if (!branch) return;

    LevelGuard level(ctx.state);
    ListCursor items(body);
    ObjectParts object{keyword, body, layer, items};
    // Returns where the modifiers begin among the body's items. The level tested below is the one
    // the branch leaves behind, not the outer one.
    int modifierIndex = branch(out, object, ctx);

    // Only an object at the outermost level of its text names its layer's surface; a light has none.
    if (keyword == "light_source") ctx.state.lightFound = true;
    else if (ctx.state.indentLevel < 2)
        appendSurfaceLine(out, layer, ctx.colour, ctx.state.indentLevel, ctx.options, ctx.scope);
    // An empty item at that index means the list ends without modifiers.
    if (!items.item(modifierIndex).empty()) appendModifiers(out, items, modifierIndex, keyword, ctx);
    appendIndent(out, level.outer());
    out += "}\n";
}

std::string convertXDataObject(std::string_view list, std::string_view layer, const ConvertContext& ctx) {
    std::string out;
    out.reserve(list.size() + list.size() / 2); // about the size of the text; spares most regrowth
    appendXDataObject(out, list, layer, ctx);
    return out;
}

} // namespace vellomar
