#pragma once

#include "dxf/list_cursor.h"

#include <string>
#include <string_view>

namespace vellomar {
struct ConvertContext;

// One parametric object as its branch sees it.
struct ObjectParts {
    std::string_view keyword; // item 0 of the list
    std::string_view body;    // the items between the outer braces
    std::string_view layer;   // the layer of the entity that carries the data
    ListCursor& items;        // over the body
};

// A branch of the parametric-object frame: appends the opening line at the current level, raises
// ctx.state.indentLevel by one, appends the parameter lines at that level and returns the body index of
// the object's first modifier item. The frame adds the surface line, the modifiers and the closing
// brace, and puts the level back.
using ObjectBranch = int (*)(std::string& out, ObjectParts& object, const ConvertContext& ctx);

} // namespace vellomar
