/*
 * Builds the quoted form byte by byte from at most the first kQuotedLength bytes.
 */
#include "foundation/quoted_text.h"

namespace vellomar {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
} // namespace

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (char c : text.substr(0, kQuotedLength)) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (isControl(byte)) {
            out += "\\x";
            // High four bits first: a tab (9) becomes \x09.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    // A text of exactly kQuotedLength bytes is still whole and gets no length.
    if (text.size() <= kQuotedLength) return out + '"';
    return out + "...\" (" + std::to_string(text.size()) + " characters)";
}

} // namespace vellomar
