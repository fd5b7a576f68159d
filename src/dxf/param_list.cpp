#include "dxf/param_list.h"

#include "dxf/byte_search.h"
#include "dxf/entity_reader.h"
#include "shell/errors.h"
#include "shell/numbers.h"

#include <algorithm>
#include <cstring>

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

    if (pos >= record.size()) return list;

    // The list never grows longer than the tail it comes from: written in place. Lines are a few
    // characters long, so the separator is looked for eight bytes at a time and the four-digit
    // code lines are recognised without a scan.
    const char* p = record.data() + pos;
    const char* const end = record.data() + record.size();
    list.resize(static_cast<size_t>(end - p));
    char* const first = list.data();
    char* const last = first + list.size();
    char* out = first;
    bool valueDue = false;
    while (p < end) {
        if (!valueDue && end - p >= 5 && p[4] == kSeparator && p[0] >= '1' && p[0] <= '9' && isDigit(p[1]) &&
            isDigit(p[2]) && isDigit(p[3])) {
            p += 5;
            valueDue = true;
            continue;
        }
        const char* lineEnd = findByte(p, end, kSeparator);
        std::string_view line(p, static_cast<size_t>(lineEnd - p));
        if (!valueDue && readsAsGroupCode(line)) {
            p = lineEnd + 1;
            valueDue = true;
            continue;
        }
        valueDue = false;
        // An empty first value leaves the list empty, so the next value becomes item 0.
        if (out != first) *out++ = ',';
        if (line.size() <= 8 && last - out >= 8 && end - p >= 8) {
            std::memcpy(out, p, 8); // the bytes past the line are overwritten by what follows
            out += line.size();
        } else {
            out = std::copy(line.begin(), line.end(), out);
        }
        p = lineEnd + 1;
    }
    list.resize(static_cast<size_t>(out - first));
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
