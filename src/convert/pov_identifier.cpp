#include "convert/pov_identifier.h"

namespace vellomar {

// Stand-in until the mapping of awkward names exists: names pass unchanged.
std::string povIdentifier(std::string_view name) { return std::string(name); }

} // namespace vellomar
