#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vellomar {

// Copying and comparing short texts, the pieces of which records and meshes are made.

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

// putText for a text from which 16 characters can be read, into room for 16: one fixed-size move
// for the common short text, whatever its length.
inline char* putPadded(char* to, std::string_view text) {
    if (text.size() > 16) return putText(to, text);
    std::memcpy(to, text.data(), 16);
    return to + text.size();
}

// Whether two texts are the same, for the short texts that layer names and surface lines are:
// up to 32 characters in two overlapping fixed-size compares, without a call.
inline bool sameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    auto equalAt = [&](size_t at, size_t width) { return std::memcmp(a.data() + at, b.data() + at, width) == 0; };
    if (n > 32) return equalAt(0, n);
    if (n >= 16) return equalAt(0, 16) && equalAt(n - 16, 16);
    if (n >= 8) return equalAt(0, 8) && equalAt(n - 8, 8);
    if (n >= 4) return equalAt(0, 4) && equalAt(n - 4, 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

} // namespace vellomar
