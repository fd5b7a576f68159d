#include "dxf/param_list.h"

#include "dxf/byte_search.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/short_text.h"

#include <algorithm>
#include <cstring>

namespace vellomar {
namespace {

// The start of a list for an error message: lists of big groups run to thousands of characters.
std::string quotedStart(std::string_view list) {
    constexpr size_t kShown = 40;
    std::string text = "\"";
    text.append(list.substr(0, kShown));
    if (list.size() > kShown) text += "...";
    text += '"';
    return text;
}

// The index of the program's 1001 group, or the record's size.
size_t applicationGroup(const Record& record) {
    for (size_t i = 0; i < record.size(); ++i)
        if (record[i].code == kApplicationCode && record[i].value == kApplicationName) return i;
    return record.size();
}

} // namespace

bool carriesExtendedData(const Record& record) { return applicationGroup(record) < record.size(); }

std::string getXDataList(const Record& record) {
    std::string list;
    const size_t first = applicationGroup(record) + 1;
    size_t end = first, size = 0;
    for (; end < record.size() && record[end].code != kApplicationCode; ++end) size += record[end].value.size() + 1;
    // Sized once and filled in place: the lists of large groups hold thousands of short values. A
    // comma goes before a value only once the list holds something.
    list.resize(size);
    char* const begin = list.data();
    char* at = begin;
    for (size_t i = first; i < end; ++i) {
        if (at != begin) *at++ = ',';
        at = putText(at, record[i].value);
    }
    list.resize(static_cast<size_t>(at - begin));
    return list;
}

std::string_view getListItem(std::string_view list, int index) {
    if (index < 0) return {};
    size_t pos = 0;
    std::string_view item;
    for (int taken = 0; taken <= index; ++taken) {
        if (pos > list.size()) return {};
        // Items are a few characters long: searched without a library call.
        size_t comma = findByteFrom(list, pos, ',');
        if (comma == list.size()) {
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
    // The brace is a few characters in, past the keyword: no library call for so short a search.
    size_t open = findByteFrom(list, 0, '{');
    if (open == list.size())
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
