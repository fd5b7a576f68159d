/*
 * Puts a backslash before each backslash and double quote, leaving other characters unchanged.
 */
#include "convert/pov_string.h"

namespace vellomar {

std::string povStringBody(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

} // namespace vellomar
