#pragma once

#include "dxf/record.h"

#include <string>
#include <string_view>

namespace vellomar {

inline constexpr std::string_view kApplicationName = "RAYXDATA001";

// The extended-data group that names an application.
inline constexpr int kApplicationCode = 1001;

// Whether a record carries the program's extended data (a group 1001 naming the application);
// ordinary text labels and points do not, whatever their text says.
bool carriesExtendedData(const Record& record);

// The program's extended data of a record as a comma-separated list of its values, from the group
// after the application's 1001 group up to the next application's 1001 group ("box,{,0,0,0,1,2,3,}").
// An empty first value is left out, so the next value becomes item 0. Empty for a record that
// holds no such data.
std::string getXDataList(const Record& record);
// Item `index` of a comma-separated list, counted from 0; empty text past the end or below 0.
std::string_view getListItem(std::string_view list, int index);
// The items between the first "{" and the last "}", without the commas next to them. A list without
// "{", without a "}" after it, or with nothing between them ("{,}") is a BadInput error.
std::string_view getBraceBody(std::string_view list);

} // namespace vellomar
