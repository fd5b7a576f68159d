/*
 * Judges a PNG by its first eight and last twelve bytes, without decoding the picture or checking
 * the chunks between them.
 */
#include "cluster/complete_picture.h"

#include <fstream>
#include <string_view>

namespace vellomar::cluster {

bool isCompletePicture(const std::string& path) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // An empty IEND chunk: its length, its type and its CRC.
    constexpr std::string_view kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    // Twenty bytes at least, so that the seek back from the end stays inside the file. A failed
    // tellg gives -1 and is turned down here too.
    if (size < static_cast<std::streamoff>(kSignature.size() + kEnd.size())) return false;
    char start[8], end[12];
    in.seekg(0);
    in.read(start, sizeof start);
    in.seekg(size - static_cast<std::streamoff>(sizeof end));
    in.read(end, sizeof end);
    return in && std::string_view(start, sizeof start) == kSignature && std::string_view(end, sizeof end) == kEnd;
}

} // namespace vellomar::cluster
