#include "convert/text_encoding.h"

#include <array>
#include <cstdint>

namespace vellomar {
namespace {

struct CodePage {
    std::string_view name;
    std::array<uint16_t, 128> characters; // of the bytes 0x80 to 0xFF; 0xFFFD where the page has none
};

// The single-byte code pages a drawing's header can name, from the tables of the Unicode
// Consortium (as Python's codecs carry them).
constexpr CodePage kCodePages[] = {
#include "convert/code_pages.inc"
};

const CodePage& codePageNamed(std::string_view name) {
    for (const CodePage& page : kCodePages)
        if (page.name == name) return page;
    for (const CodePage& page : kCodePages)
        if (page.name == "ANSI_1252") return page;
    return kCodePages[0];
}

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The character of a "\U+XXXX" escape at `at`, or 0 when none stands there.
uint32_t escapeAt(std::string_view text, size_t at) {
    if (at + 7 > text.size() || text[at] != '\\' || (text[at + 1] != 'U' && text[at + 1] != 'u') || text[at + 2] != '+')
        return 0;
    uint32_t c = 0;
    for (size_t i = at + 3; i < at + 7; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) return 0;
        c = c << 4 | static_cast<uint32_t>(digit);
    }
    // A surrogate or NUL stands for no character of its own.
    return c == 0 || (c >= 0xD800 && c <= 0xDFFF) ? 0 : c;
}

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are none.
size_t utf8Length(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    const size_t length = first >= 0xF0 && first <= 0xF4 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 && first < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = at + 1; i < at + length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

} // namespace

TextEncoding readTextEncoding(std::string_view acadVersion, std::string_view codePage) {
    TextEncoding encoding;
    encoding.codePage = codePage;
    // AC1021 (AutoCAD 2007) and later: the versions compare as their texts do.
    encoding.utf8 = acadVersion.size() == 6 && acadVersion.starts_with("AC") && acadVersion >= "AC1021";
    return encoding;
}

std::string textToUtf8(std::string_view text, const TextEncoding& encoding) {
    std::string out;
    out.reserve(text.size());
    const CodePage* page = nullptr;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (const uint32_t escaped = byte == '\\' ? escapeAt(text, i) : 0) {
            appendUtf8(out, escaped);
            i += 7;
        } else if (byte < 0x80) {
            out += text[i++];
        } else if (const size_t length = encoding.utf8 ? utf8Length(text, i) : 0) {
            out.append(text, i, length);
            i += length;
        } else {
            if (!page) page = &codePageNamed(encoding.codePage);
            appendUtf8(out, page->characters[byte - 0x80]);
            ++i;
        }
    }
    return out;
}

} // namespace vellomar
