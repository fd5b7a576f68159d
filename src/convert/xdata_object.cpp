/*
 * Looks up the keyword that opens a parameter list in a fixed table and hands the list's body to
 * the matching reader. That reader writes to the sink and returns the index of the item where
 * modifiers would start. Modifiers are read from there through the same cursor, and then the sink
 * is closed.
 */
#include "convert/xdata_object.h"

#include "convert/convert_context.h"
#include "convert/modifiers.h"
#include "convert/object_branch.h"
#include "convert/object_group.h"
#include "convert/object_model.h"
#include "convert/primitives.h"
#include "convert/profile.h"
#include "dxf/list_cursor.h"
#include "dxf/param_list.h"

#include <algorithm>

namespace vellomar {
namespace {

struct BranchEntry {
    std::string_view keyword;
    ObjectBranch branch;
};

constexpr BranchEntry kBranches[] = {
    {"light_source", readLightSource},
    {"text", readText},
    {"box", readBox},
    {"sphere", readSphere},
    {"cone", readCone},
    {"cylinder", readCylinder},
    {"torus", readTorus},
    {"prism", readProfile},
    {"lathe", readProfile},
    {"merge", readGroup},
    {"difference", readGroup},
    {"intersection", readGroup},
    {"union", readGroup},
};

ObjectBranch findBranch(std::string_view keyword) {
    for (const BranchEntry& entry : kBranches)
        if (entry.keyword == keyword) return entry.branch;
    return nullptr;
}

void showConverting(Reporter& reporter, std::string_view keyword) {
    constexpr std::string_view kBefore = "Converting ", kAfter = " object...";
    char buffer[80]; // every keyword fits; no allocation per object
    // An unknown keyword of any length gets here too, as the status precedes the lookup; 80 - 11 -
    // 10 leaves room for 59 characters.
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

void readXDataObject(std::string_view list, const ConvertContext& ctx, ObjectSink& sink, int depth) {
    std::string_view body = getBraceBody(list);
    std::string_view keyword = getListItem(list, 0);
    showConverting(ctx.reporter, keyword);
    ObjectBranch branch = findBranch(keyword);
    // Returns before the sink is touched, so no close() is owed.
    if (!branch) return;

    ListCursor items(body);
    ObjectParts object{keyword, body, items, depth};
    int modifierIndex = branch(object, ctx, sink);
    // Set only once the branch has returned, so a light that throws leaves it as it was.
    if (keyword == "light_source") ctx.state.lightFound = true;
    // An empty item at that index means the object has no modifiers.
    if (!items.item(modifierIndex).empty()) readModifiers(items, modifierIndex, keyword, ctx, sink);
    sink.close();
}

} // namespace vellomar
