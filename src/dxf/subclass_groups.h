#pragma once

#include "dxf/record.h"

#include <span>
#include <string_view>

namespace vellomar {

// The groups of an entity from its subclass marker "100 <name>" on (the marker left out): a code
// means what that subclass says it means (group 92 of a MESH is its vertex count in AcDbSubDMesh,
// something else before it). A record without the marker is given whole, as drawings of R12 and
// writers that leave the markers out hold their groups.
std::span<const Group> subclassGroups(const Record& record, std::string_view name);

} // namespace vellomar
