#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class ListCursor;
struct ConvertContext;

// "photons", "translate", "rotate" or "scale".
bool isModifierKeyword(std::string_view item);

// The modifier lines of the modifier group whose keyword is body item `p` and of every group
// chained directly after it, at the level ctx.state.indentLevel. Each group shows its keyword as
// status. A photons group sets ctx.state.photonsUsed. `owner` (the object's keyword) names the object
// in warnings. The photons block ends without a line end, so what follows continues its line.
std::string convertModifiers(std::string_view body, int p, std::string_view owner, const ConvertContext& ctx);
// The same over a cursor on the body that may already stand at item p.
void appendModifiers(std::string& out, ListCursor& items, int p, std::string_view owner, const ConvertContext& ctx);

// The angle written for a rotation of the drawing: the opposite of the drawing's angle.
double negateNumber(double value);

} // namespace vellomar
