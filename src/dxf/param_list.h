#pragma once

#include <string>
#include <string_view>

namespace vellomar {

inline constexpr std::string_view kApplicationName = "RAYXDATA001";

// Whether a record carries the program's extended data; ordinary text labels and points do not.
inline bool carriesExtendedData(std::string_view record) { return record.find(kApplicationName) != record.npos; }

// The extended data of a record under the application name as a comma-separated list of its
// value lines ("box,{,0,0,0,1,2,3,},  0"); empty for a record that holds no such data.
std::string getXDataList(std::string_view record);
// Item `index` of a comma-separated list, counted from 0; empty text past the end or below 0.
std::string_view getListItem(std::string_view list, int index);
// The items between the first "{" and the last "}", without the commas next to them. A list without
// "{", without a "}" after it, or with nothing between them ("{,}") is a BadInput error.
std::string_view getBraceBody(std::string_view list);

} // namespace vellomar
