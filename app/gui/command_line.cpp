#include "command_line.h"

#include "switches.h"

#include <array>
#include <filesystem>
#include <optional>

namespace vellomar::gui {
namespace {

constexpr std::string_view kLetters = "iolq";

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The index of the switch whose letter stands at text[at + 1] after a slash, or npos.
size_t switchAt(std::string_view text, size_t at) {
    if (at + 1 >= text.size() || text[at] != '/') return kLetters.npos;
    return kLetters.find(lowered(text[at + 1]));
}

// An argument that begins with a switch, split at every blank that stands before another one,
// each switch letter made lower-case.
std::vector<std::string> splitSwitches(const std::string& argument) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 1; i + 2 < argument.size(); ++i) {
        if (argument[i] != ' ' || switchAt(argument, i + 1) == kLetters.npos) continue;
        parts.push_back(argument.substr(start, i - start));
        start = i + 1;
    }
    parts.push_back(argument.substr(start));
    for (std::string& part : parts) part[1] = lowered(part[1]);
    return parts;
}

bool isExistingFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

std::string joinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) line += ' ';
        line += arguments[i];
    }
    return line;
}

bool switchIs(const std::string& value, char letter) { return value.size() == 1 && lowered(value[0]) == lowered(letter); }

Switches readSwitches(const std::vector<std::string>& arguments) {
    Switches switches;
    // Plain paths and switches whose value is a whole argument are taken out first; getSwitch
    // reads the rest.
    std::array<std::optional<std::string>, kLetters.size()> whole;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        size_t letter = switchAt(argument, 0);
        if (letter != kLetters.npos && argument.size() == 2 && i + 1 < arguments.size()) {
            if (!whole[letter]) whole[letter] = arguments[i + 1];
            ++i;
            continue;
        }
        if (isExistingFile(argument)) {
            if (switches.drawing.empty()) switches.drawing = argument;
            continue;
        }
        if (letter == kLetters.npos) {
            rest.push_back(argument);
            continue;
        }
        for (const std::string& part : splitSwitches(argument)) {
            size_t partLetter = switchAt(part, 0);
            if (part.size() > 2 && part[2] == '/') {
                if (!whole[partLetter]) whole[partLetter] = part.substr(2);
            } else {
                rest.push_back(part);
            }
        }
    }
    std::string line = joinArguments(rest);
    auto value = [&](size_t letter) { return whole[letter] ? *whole[letter] : getSwitch(line, kLetters[letter]); };
    switches.input = value(0);
    switches.output = value(1);
    switches.layers = value(2);
    switches.quit = value(3);

    // The scene path is written: it must be the whole text that follows its letter.
    if (!whole[1] && !switches.output.empty()) {
        size_t at = line.find("/o");
        size_t end = line.size();
        for (size_t i = at + 2; i + 2 < line.size(); ++i)
            if (line[i] == ' ' && switchAt(line, i + 1) != kLetters.npos) {
                end = i;
                break;
            }
        std::string written = line.substr(at + 2, end - at - 2);
        if (written != switches.output) {
            switches.refused = "The scene file \"" + written + "\" was not understood: a path with folders goes right "
                               "after /o as an absolute path (/o/home/me/house.pov) or after a lone /o.";
            switches.output.clear();
        }
    }
    return switches;
}

} // namespace vellomar::gui
