#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class Host;

// An INSERT record as an object statement naming its block, with rotate, scale and translate.
std::string convertInsert(std::string_view record, Host& host);
} // namespace vellomar
