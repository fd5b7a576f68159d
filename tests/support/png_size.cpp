/*
 * Reads a PNG's width and height from the fixed place of its first chunk, without decoding the
 * picture.
 */
#include "support/png_size.h"

#include "support/test_files.h"

namespace vellomar::testing {
namespace {

// The cast matters: a byte from 0x80 up could otherwise turn negative and spoil the higher bits.
// Bytes 00 00 01 40 give 320.
int bigEndian(const std::string& bytes, size_t at) {
    int value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

// Signature (8 bytes), chunk length (4), "IHDR" (4), width and height (4 each) make the 24 bytes
// needed. A file that cannot be opened makes readFile throw instead of giving nullopt.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return std::make_pair(bigEndian(bytes, 16), bigEndian(bytes, 20));
}

} // namespace vellomar::testing
