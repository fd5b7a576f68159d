/*
 * Cuts one switch's value out of a command line by plain text search.
 */
#include "switches.h"

namespace vellomar::gui {

std::string getSwitch(std::string_view commandLine, char letter) {
    const char key[2] = {'/', letter};
    size_t at = commandLine.find(std::string_view(key, 2));
    if (at == std::string_view::npos) return {};
    size_t start = at + 2;
    // Starting one past the value's first character keeps a leading slash in the value.
    size_t nextSlash = commandLine.find('/', start + 1);
    if (nextSlash == std::string_view::npos) return std::string(commandLine.substr(start));
    return std::string(commandLine.substr(start, nextSlash - 1 - start));
}

} // namespace vellomar::gui
