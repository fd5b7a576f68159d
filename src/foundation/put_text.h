#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vellomar {

// Copies a few characters and returns the end of the copy. The pieces of mesh text are mostly
// shorter than 17 characters, and two overlapping fixed-size moves copy those without a call.
inline char* putText(char* to, const char* from, size_t n) {
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}
inline char* putText(char* to, std::string_view text) { return putText(to, text.data(), text.size()); }

} // namespace vellomar
