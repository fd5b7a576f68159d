/*
 * Turns text and file names into POV-Ray string expressions, escaping backslashes and quotes and
 * joining pieces with concat when the escaped body exceeds kMaxPovString.
 */
#include "output/pov_string.h"

#include <algorithm>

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

std::string povString(std::string_view text) {
    const std::string body = povStringBody(text);
    if (body.size() <= kMaxPovString) return "\"" + body + "\"";
    std::string out = "concat(";
    for (size_t start = 0; start < body.size();) {
        size_t end = std::min(start + kMaxPovString, body.size());
        // An escape is a backslash and the character after it: a piece ends on a whole one.
        size_t backslashes = 0;
        for (size_t i = start; i < end; ++i) backslashes = body[i] == '\\' ? backslashes + 1 : 0;
        // An odd run at the end means the last backslash has its partner in the next piece, so it
        // moves there; an even run is whole pairs.
        if (backslashes % 2 == 1) --end;
        if (start > 0) out += ',';
        out += '"';
        out.append(body, start, end - start);
        out += '"';
        start = end;
    }
    return out + ")";
}

std::string povIncludeName(std::string_view fileName) {
    std::string text = povString(fileName);
    bool backslash = fileName.find('\\') != fileName.npos;
    // povString may already have returned a concat, which is not wrapped again.
    return backslash && !text.starts_with("concat(") ? "concat(" + text + ")" : text;
}

bool povrayOpensFileName(std::string_view fileName) {
    // Printable ASCII only; UTF-8 bytes above 0x7F fail whether char is signed or not.
    return std::all_of(fileName.begin(), fileName.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

} // namespace vellomar
