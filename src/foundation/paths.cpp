/*
 * Pure string work on paths, with no file system access. Both halves of a split cut at fileStart,
 * so they cannot disagree.
 */
#include "foundation/paths.h"

#include <algorithm>
#include <cstddef>

namespace vellomar {
namespace {

size_t fileStart(std::string_view path) {
    size_t last = path.rfind('/');
    // "a/" gives 2, the text's length, which substr accepts and turns into an empty file part.
    return last == std::string_view::npos ? 0 : last + 1;
}

} // namespace

std::string getFolderPart(std::string_view path) { return std::string(path.substr(0, fileStart(path))); }

std::string getFilePart(std::string_view path) { return std::string(path.substr(fileStart(path))); }

std::string withoutExtension(std::string_view path) {
    // The sizes are unsigned: without the test, a shorter path would wrap around.
    return path.size() < 4 ? std::string() : std::string(path.substr(0, path.size() - 4));
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // Also keeps the start of the comparison below inside the text.
    if (text.size() < suffix.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [&lower](char a, char b) { return lower(a) == lower(b); });
}

std::string scenePathFor(std::string path) {
    // "house.dxf" becomes "house.dxf.pov"; "house.POV" stays.
    if (!endsWithIgnoringCase(path, ".pov")) path += ".pov";
    return path;
}

} // namespace vellomar
