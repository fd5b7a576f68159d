#include "convert/insert.h"

namespace vellomar {
// Stand-in until block references are converted.
std::string convertInsert(std::string_view, Host&) { return {}; }
} // namespace vellomar
