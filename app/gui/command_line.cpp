#include "command_line.h"

#include "run/switches.h"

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
    // Switches whose value is a whole argument are taken out first; getSwitch reads the rest.
    std::array<std::optional<std::string>, kLetters.size()> whole;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        size_t letter = argument.size() >= 2 && argument[0] == '/' ? kLetters.find(argument[1]) : kLetters.npos;
        if (letter != kLetters.npos && argument.size() == 2 && i + 1 < arguments.size()) {
            if (!whole[letter]) whole[letter] = arguments[i + 1];
            ++i;
        } else if (letter != kLetters.npos && argument.size() > 2 && argument[2] == '/') {
            if (!whole[letter]) whole[letter] = argument.substr(2);
        } else {
            rest.push_back(argument);
        }
    }
    std::string line = joinArguments(rest);
    auto value = [&](size_t letter) { return whole[letter] ? *whole[letter] : getSwitch(line, kLetters[letter]); };
    return Switches{value(0), value(1), value(2), value(3)};
}

} // namespace vellomar::gui
