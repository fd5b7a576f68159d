#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Host;

// An INSERT record as an object statement naming its block, with rotate, scale and translate.
// Scale factors and the insertion point are copied as the drawing writes them; a value that is
// not a number is a TypeMismatch rather than a scene POV-Ray refuses. A record without a block
// name is BadInput.
std::string convertInsert(std::string_view record, Host& host);
} // namespace vellomar
