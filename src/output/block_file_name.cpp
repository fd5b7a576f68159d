#include "output/block_file_name.h"

#include "convert/pov_identifier.h"
#include "foundation/errors.h"

#include <algorithm>

namespace vellomar {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool unsafe(std::string_view name) {
    return name.empty() || name.find_first_of("/\\") != name.npos || name.find("..") != name.npos ||
           std::any_of(name.begin(), name.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

bool portable(std::string_view name) {
    return name.find_first_of("*?<>:\"|") == name.npos &&
           std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string quotedName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (isControl(byte)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

void throwBlockLayerClash(std::string_view name) {
    throw ConversionError(ErrorKind::BadInput, "block and layer " + quotedName(name) +
                                                   " would share one POV-Ray identifier: rename the block or the layer");
}

std::string blockFileName(std::string_view blockName) {
    if (unsafe(blockName))
        throw ConversionError(ErrorKind::BadInput,
                              "block " + quotedName(blockName) +
                                  " cannot be written: its name is no plain file name in the scene's folder");
    std::string file = portable(blockName) ? std::string(blockName) : povIdentifier(blockName);
    file += ".inc";
    return file;
}

} // namespace vellomar
