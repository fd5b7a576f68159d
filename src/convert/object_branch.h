#pragma once

#include "dxf/list_cursor.h"

#include <string_view>

namespace vellomar {
class ObjectSink;
struct ConvertContext;

// One parametric object as its branch sees it.
struct ObjectParts {
    std::string_view keyword; // item 0 of the list
    std::string_view body;    // the items between the outer braces
    ListCursor& items;        // over the body
    int depth;                // how many groups hold the object
};

// A branch of the parametric-object frame: reads the object's parameters (a group: its children),
// opens the object in the sink with them, and returns the body index of the object's first
// modifier item. The frame reads the modifiers and closes the object.
using ObjectBranch = int (*)(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);

} // namespace vellomar
