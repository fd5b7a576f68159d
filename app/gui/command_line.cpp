#include "command_line.h"

#include "shell/switches.h"

#include <array>
#include <optional>

namespace vellomar::gui {
namespace {

constexpr std::string_view kLetters = "iolq";

} // namespace

std::string joinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) line += ' ';
        line += arguments[i];
    }
    return line;
}

Switches readSwitches(const std::vector<std::string>& arguments) {
    // Switches standing alone take the next argument whole and leave the rest to getSwitch.
    std::array<std::optional<std::string>, kLetters.size()> alone;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        size_t letter = argument.size() == 2 && argument[0] == '/' ? kLetters.find(argument[1]) : kLetters.npos;
        if (letter != kLetters.npos && i + 1 < arguments.size()) {
            alone[letter] = arguments[++i];
        } else {
            rest.push_back(argument);
        }
    }
    std::string line = joinArguments(rest);
    auto value = [&](size_t letter) { return alone[letter] ? *alone[letter] : getSwitch(line, kLetters[letter]); };
    return Switches{value(0), value(1), value(2), value(3)};
}

} // namespace vellomar::gui
