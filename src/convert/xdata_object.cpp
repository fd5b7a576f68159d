#include "convert/xdata_object.h"

namespace vellomar {
// Stand-in until parametric objects are converted.
std::string convertXDataObject(std::string_view, std::string_view, ConversionState&, Host&) { return {}; }
} // namespace vellomar
