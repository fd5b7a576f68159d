/*
 * Builds the vector from unparsed coordinate text: "1", "2", "3" gives "<1, 3, 2>".
 */
#include "output/pov_point.h"

namespace vellomar {

void appendPovPoint(std::string& out, std::string_view x, std::string_view y, std::string_view z) {
    out += '<';
    out += x;
    out += ", ";
    out += z;
    out += ", ";
    out += y;
    out += '>';
}

} // namespace vellomar
