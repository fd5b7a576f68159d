#pragma once

#include "dxf/record.h"

#include <string>

namespace vellomar::testing {

// A record as the reader tests write it: "code=value" groups joined by "|".
inline std::string visible(const Record& record) {
    std::string out;
    for (const Group& group : record.groups()) {
        if (!out.empty()) out += '|';
        out += std::to_string(group.code) + "=" + std::string(group.value);
    }
    return out;
}

} // namespace vellomar::testing
