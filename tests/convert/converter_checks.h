#pragma once

#include "dxf/entity_reader.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>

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

// Checks that convert() ends with an error of this kind and, unless detail is empty, this detail.
template <typename Convert>
void expectConversionError(Convert convert, ErrorKind kind, std::string_view detail, std::string_view name) {
    try {
        convert();
        ADD_FAILURE() << "no error: " << name;
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), kind) << name << ": " << error.what();
        if (!detail.empty()) {
            EXPECT_EQ(error.detail(), detail) << name;
        }
    }
}

} // namespace vellomar::testing
