#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// The POV-Ray identifier under which a drawing's name (a layer, a block, the object) is declared
// and referenced. Every place that writes such a name goes through here.
std::string povIdentifier(std::string_view name);

} // namespace vellomar
