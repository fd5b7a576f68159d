#pragma once

#include "dxf/entity_reader.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vellomar::testing {

// An entity record as the reader builds it: "  0", the item's lines, and the "  0" that starts
// the next item, each followed by the separator.
inline std::string entityRecord(std::initializer_list<std::string_view> lines) {
    std::string record("  0");
    record += kSeparator;
    for (std::string_view line : lines) {
        record.append(line);
        record += kSeparator;
    }
    record += "  0";
    record += kSeparator;
    return record;
}

} // namespace vellomar::testing
