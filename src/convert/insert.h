#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Host;

// An INSERT record as an object statement naming its block, with rotate, scale and translate.
// Scale factors and the insertion point are copied as the drawing writes them; a value that is
// not a number is a TypeMismatch rather than a scene POV-Ray refuses. A record without a block
// name is BadInput.
// The block is named by its identifier (povIdentifier of its name, or the one its declaration took).
std::string convertInsert(std::string_view record, Host& host);
std::string convertInsert(std::string_view record, Host& host, std::string_view blockIdentifier);
} // namespace vellomar
