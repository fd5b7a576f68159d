#include "dxf/param_list.h"

namespace vellomar {
// Stand-ins until parameter lists are read.
std::string getXDataList(std::string_view) { return {}; }
std::string_view getListItem(std::string_view, int) { return {}; }
std::string_view getBraceBody(std::string_view) { return {}; }
} // namespace vellomar
