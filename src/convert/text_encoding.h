#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// How a drawing's texts are written: AutoCAD 2007 (AC1021) and later save them in UTF-8, earlier
// versions in the code page the header names ($DWGCODEPAGE, such as ANSI_1252), with characters
// outside it as \U+XXXX escapes.
struct TextEncoding {
    std::string codePage; // as the header names it; empty when it names none
    bool utf8 = false;
};

// What the header (the SECTION item of the HEADER section) says; a drawing without it is taken to
// be in ANSI_1252, which most drawings of the versions before UTF-8 use.
TextEncoding readTextEncoding(std::string_view acadVersion, std::string_view codePage);

// A text of the drawing in UTF-8: \U+XXXX escapes become their characters, and in a drawing of a
// single-byte code page every byte from 0x80 on the character of that page. A code page the
// converter does not know is read as ANSI_1252; bytes that are not UTF-8 in a UTF-8 drawing too.
std::string textToUtf8(std::string_view text, const TextEncoding& encoding);

} // namespace vellomar
