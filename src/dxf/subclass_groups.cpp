/*
 * Scans for the first matching marker and returns a view, not copies; a marker standing last gives
 * an empty span.
 */
#include "dxf/subclass_groups.h"

namespace vellomar {

std::span<const Group> subclassGroups(const Record& record, std::string_view name) {
    const std::span<const Group> groups = record.groups();
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code == 100 && groups[i].value == name) return groups.subspan(i + 1);
    return groups;
}

} // namespace vellomar
