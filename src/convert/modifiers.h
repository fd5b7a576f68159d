#pragma once

#include <string_view>

namespace vellomar {
class ListCursor;
class ObjectSink;
struct ConvertContext;

// "photons", "translate", "rotate" or "scale".
bool isModifierKeyword(std::string_view item);

// Reads the modifier group whose keyword is body item `p` of the cursor and every group chained
// directly after it, each handed to the sink as it is read. Each group shows its keyword as
// status. A photons group sets ctx.state.photonsUsed. `owner` (the object's keyword) names the
// object in warnings and errors; a light's photons group takes only refraction and reflection. A
// rotation about an axis other than x, y or z is left out with a warning (once per run).
void readModifiers(ListCursor& items, int p, std::string_view owner, const ConvertContext& ctx, ObjectSink& sink);

} // namespace vellomar
