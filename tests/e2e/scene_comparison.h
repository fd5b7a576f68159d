#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace vellomar::testing {

// Scene texts compared with their numbers as numbers, for drawings that hold the same values in
// other texts ("650.0" in ASCII, 650.0 in binary, which reads back as "650").

inline bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
inline bool isNameChar(char c) {
    return isDigitChar(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The length of the number that starts at `at` (a sign, digits with a point, an exponent), or 0.
// Digits inside a name ("Layer1") are no number.
inline size_t numberLengthAt(std::string_view text, size_t at) {
    if (at > 0 && (isNameChar(text[at - 1]) || text[at - 1] == '.')) return 0;
    size_t i = at;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text.size() && isDigitChar(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigitChar(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        if (j < text.size() && isDigitChar(text[j])) {
            while (j < text.size() && isDigitChar(text[j])) ++j;
            i = j;
        }
    }
    return i - at;
}

inline double numberOf(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Whether the text is the shortest that reads back as its value: then it stands for that value
// exactly, and a text for any other value differs from it.
inline bool isShortestText(std::string_view text, double value) {
    char shortest[32];
    return std::string_view(shortest, std::to_chars(shortest, shortest + sizeof shortest, value).ptr) == text;
}

// Two numbers agree when they are equal, or, where either text is not the shortest of its value
// (a drawing's own text, as "650.0" or 16 digits of a 17-digit value), within a relative tolerance.
inline bool numbersAgree(std::string_view a, std::string_view b, double tolerance) {
    const double x = numberOf(a);
    const double y = numberOf(b);
    if (x == y) return true;
    if (isShortestText(a, x) && isShortestText(b, y)) return false;
    return std::fabs(x - y) <= tolerance * std::max(std::fabs(x), std::fabs(y));
}

// Where the texts differ, numbers compared as numbers and everything else byte for byte; empty
// when they agree.
inline std::string sceneDifference(std::string_view a, std::string_view b, double tolerance = 1e-12) {
    size_t i = 0;
    size_t j = 0;
    auto around = [](std::string_view text, size_t at) {
        size_t from = at < 40 ? 0 : at - 40;
        return "\"" + std::string(text.substr(from, 80)) + "\"";
    };
    while (i < a.size() && j < b.size()) {
        const size_t numberA = numberLengthAt(a, i);
        const size_t numberB = numberLengthAt(b, j);
        if (numberA > 0 && numberB > 0) {
            if (!numbersAgree(a.substr(i, numberA), b.substr(j, numberB), tolerance))
                return "numbers " + std::string(a.substr(i, numberA)) + " and " + std::string(b.substr(j, numberB)) +
                       " at " + around(a, i) + " and " + around(b, j);
            i += numberA;
            j += numberB;
        } else if (a[i] == b[j] && numberA == 0 && numberB == 0) {
            ++i;
            ++j;
        } else {
            return "texts differ at " + around(a, i) + " and " + around(b, j);
        }
    }
    if (i < a.size() || j < b.size()) return "one text ends first: " + around(a, i) + " and " + around(b, j);
    return {};
}

} // namespace vellomar::testing
