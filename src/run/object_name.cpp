/*
 * Compares an object name with its escaped form.
 */
#include "run/object_name.h"

#include "output/pov_identifier.h"

namespace vellomar {

// A single altered character gives false.
bool keepsObjectName(std::string_view name) { return povIdentifier(name) == name; }

} // namespace vellomar
