#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Record;
struct ConversionOptions;

// An INSERT record as an object statement naming its block, with rotate, scale and translate.
// Scale factors and the insertion point are copied as the drawing writes them; a value that is
// not a number is a TypeMismatch rather than a scene POV-Ray refuses. A record without a block
// name is BadInput.
// The block is named by its identifier (povIdentifier of its name, or the one its declaration took).
std::string convertInsert(const Record& record, const ConversionOptions& options);
std::string convertInsert(const Record& record, const ConversionOptions& options, std::string_view blockIdentifier);
} // namespace vellomar
