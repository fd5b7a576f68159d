#pragma once

#include <span>
#include <string_view>

namespace vellomar {

// The value line after the first place where the record holds the code, right-aligned to three
// characters, directly followed by a separator. The search is not tied to the start of a line,
// as it always was: a value that ends in " 10" matches code "10" too. Empty when not found.
std::string_view getGroupValue(std::string_view code, std::string_view record);

// Several look-ups in one pass over the record: values[i] becomes getGroupValue(codes[i], record).
// codes and values have the same length.
void getGroupValues(std::span<const std::string_view> codes, std::string_view record,
                    std::span<std::string_view> values);

} // namespace vellomar
