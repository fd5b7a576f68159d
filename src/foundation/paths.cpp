#include "foundation/paths.h"

namespace vellomar {
namespace {

size_t fileStart(std::string_view path) {
    size_t last = path.rfind('/');
    return last == std::string_view::npos ? 0 : last + 1;
}

} // namespace

std::string getFolderPart(std::string_view path) { return std::string(path.substr(0, fileStart(path))); }

std::string getFilePart(std::string_view path) { return std::string(path.substr(fileStart(path))); }

std::string withoutExtension(std::string_view path) {
    return path.size() < 4 ? std::string() : std::string(path.substr(0, path.size() - 4));
}

} // namespace vellomar
