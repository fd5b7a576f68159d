#pragma once

#include <string_view>

namespace vellomar {

// Whether the drawing is declared under the object name as it stands: a name POV-Ray takes and
// no other declaration claims. Any other name is declared under its escaped identifier, and the
// run warns so; the window's name prompt proposes only names that stand.
bool keepsObjectName(std::string_view name);

} // namespace vellomar
