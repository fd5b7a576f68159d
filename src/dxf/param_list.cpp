#include "dxf/param_list.h"

#include "dxf/entity_reader.h"
#include "shell/errors.h"
#include "shell/numbers.h"

namespace vellomar {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A line standing where an extended-data group code may stand is one when its leading number is
// above 999 (the codes are 1000 to 1071); "{", "  0" and most values read as less.
bool readsAsGroupCode(std::string_view line) {
    if (line.size() == 4 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2]) && isDigit(line[3]))
        return line[0] != '0'; // the common case, a code line
    try {
        return readLenient(line) > 999;
    } catch (const ConversionError&) {
        // a magnitude beyond the double range: large, and a code unless it is negative
        size_t first = line.find_first_not_of(" \t");
        return line[first] != '-';
    }
}

// The start of a list for an error message: lists of big groups run to thousands of characters.
std::string quotedStart(std::string_view list) {
    constexpr size_t kShown = 40;
    std::string text = "\"";
    text.append(list.substr(0, kShown));
    if (list.size() > kShown) text += "...";
    text += '"';
    return text;
}

} // namespace

std::string getXDataList(std::string_view record) {
    std::string list;
    size_t name = record.find(kApplicationName);
    if (name == record.npos) return list;
    // The data starts at the line after the name line.
    size_t pos = name + kApplicationName.size() + 1;

    bool valueDue = false;
    while (pos < record.size()) {
        size_t end = record.find(kSeparator, pos);
        if (end == record.npos) end = record.size();
        std::string_view line = record.substr(pos, end - pos);
        pos = end + 1;
        if (!valueDue && readsAsGroupCode(line)) {
            valueDue = true;
            continue;
        }
        valueDue = false;
        // An empty first value leaves the list empty, so the next value becomes item 0.
        if (!list.empty()) list += ',';
        list.append(line);
    }
    return list;
}

std::string_view getListItem(std::string_view list, int index) {
    if (index < 0) return {};
    size_t pos = 0;
    std::string_view item;
    for (int taken = 0; taken <= index; ++taken) {
        if (pos > list.size()) return {};
        size_t comma = list.find(',', pos);
        if (comma == list.npos) {
            item = list.substr(pos);
            pos = list.size() + 1;
        } else {
            item = list.substr(pos, comma - pos);
            pos = comma + 1;
        }
    }
    return item;
}

std::string_view getBraceBody(std::string_view list) {
    size_t open = list.find('{');
    if (open == list.npos)
        throw ConversionError(ErrorKind::BadInput, "parameter list " + quotedStart(list) + " has no \"{\"");
    size_t close = list.rfind('}');
    if (close == list.npos || close < open)
        throw ConversionError(ErrorKind::BadInput,
                              "parameter list " + quotedStart(list) + " has a \"{\" without a \"}\" after it");
    // The body starts after the brace and its comma and ends before the comma of the last brace.
    if (close < open + 3)
        throw ConversionError(ErrorKind::BadInput, "parameter list " + quotedStart(list) + " has an empty brace group");
    return list.substr(open + 2, close - open - 3);
}

} // namespace vellomar
