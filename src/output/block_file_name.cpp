/*
 * Turns a block name into the name of its include file. Names that could leave the folder are
 * refused first, then unportable or overlong ones are escaped, and only the finished file name is
 * compared with those the scene needs itself.
 */
#include "output/block_file_name.h"

#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/quoted_text.h"
#include "output/pov_identifier.h"
#include "output/scene_files.h"

#include <algorithm>
#include <initializer_list>

namespace vellomar {
namespace {

// Unsigned, because a byte from 0x80 up would be negative in a signed char and count as below
// 0x20.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Two dots are refused anywhere in the name, so "a..b" fails as well.
bool unsafe(std::string_view name) {
    return name.empty() || name.find_first_of("/\\") != name.npos || name.find("..") != name.npos ||
           std::any_of(name.begin(), name.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

// Longer names are refused by the file systems of Linux, Windows and macOS alike.
constexpr size_t kMaxFileName = 255;

// Changes ASCII letters only, whatever the locale, and leaves the bytes of other characters alone.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// The names a block file must not take in the scene's folder.
bool takenBySceneFiles(std::string_view file, const SceneFiles& files) {
    for (std::string_view taken : {std::string_view("colors.inc"), std::string_view("textures.inc"),
                                   std::string_view("finish.inc")})
        if (sameIgnoringCase(file, taken)) return true;
    // The include and library paths lose their folder here, since the block's file name has none.
    for (const std::string& taken : {files.sceneName(), getFilePart(files.include()), getFilePart(files.library())})
        if (sameIgnoringCase(file, taken)) return true;
    return false;
}

bool portable(std::string_view name) {
    return name.find_first_of("*?<>:\"|") == name.npos &&
           std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

void throwBlockLayerClash(std::string_view name) {
    throw ConversionError(ErrorKind::BadInput, "block and layer " + quotedText(name) +
                                                   " would share one POV-Ray identifier: rename the block or the layer");
}

std::string blockFileName(std::string_view blockName, const SceneFiles& files) {
    if (unsafe(blockName))
        throw ConversionError(ErrorKind::BadInput,
                              "block " + quotedText(blockName) +
                                  " cannot be written: its name is no plain file name in the scene's folder");
    // With four characters each for the extension and the backup's, 255 leaves 247 for the name.
    constexpr std::string_view kExtension = ".inc";
    // Room for the extension and for the backup's ".bak" in a name of at most kMaxFileName.
    constexpr size_t kLongest = kMaxFileName - kExtension.size() - std::string_view(".bak").size();
    bool plain = portable(blockName) && blockName.size() <= kLongest;
    std::string file = plain ? std::string(blockName) : escapedPovName(blockName, kLongest);
    file += kExtension;
    // The suffix takes two more characters, so the escaped name gets at most 245: 245 + 2 + 4 + 4
    // = 255.
    if (takenBySceneFiles(file, files)) return escapedPovName(blockName, kLongest - 2) + "_B" + std::string(kExtension);
    return file;
}

} // namespace vellomar
