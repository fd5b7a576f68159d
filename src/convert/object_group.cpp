#include "convert/object_group.h"

#include "convert/modifiers.h"
#include "convert/xdata_object.h"
#include "dxf/param_list.h"
#include "shell/conversion_state.h"
#include "shell/errors.h"
#include "shell/indent.h"

#include <vector>

namespace vellomar {
namespace {

struct GroupElement {
    size_t start; // offset in the body
    std::string_view text;
};

// Cuts the body into child lists and modifier groups. An element is complete when the closing
// braces counted so far catch up with the opening ones; the character after it (the comma between
// elements) is skipped. The counters run over the whole body, so unbalanced braces make the rest
// of the body one element.
std::vector<GroupElement> cutElements(std::string_view body) {
    std::vector<GroupElement> elements;
    int opening = 0, closing = 0;
    size_t start = 0;
    size_t i = 0;
    while (i < body.size()) {
        char c = body[i];
        if (c == '{') {
            ++opening;
        } else if (c == '}' && ++closing == opening) {
            elements.push_back({start, body.substr(start, i + 1 - start)});
            start = i + 2;
            if (start >= body.size()) return elements; // nothing but the skipped comma, if anything, remains
            i = start;
            continue;
        }
        ++i;
    }
    if (start < body.size()) elements.push_back({start, body.substr(start)});
    return elements;
}

} // namespace

int countOccurrences(std::string_view text, std::string_view find) {
    if (find.empty()) return 0;
    int count = 0;
    for (size_t pos = text.find(find); pos != text.npos; pos = text.find(find, pos + 1)) ++count;
    return count;
}

int appendGroup(std::string& out, ObjectParts& object, ConversionState& state, Host& host) {
    if (state.indentLevel >= kMaxGroupNesting)
        throw ConversionError(ErrorKind::BadInput,
                              "groups nested more than " + std::to_string(kMaxGroupNesting) + " levels deep");
    appendIndent(out, state.indentLevel);
    out += object.keyword;
    out += " {\n";
    ++state.indentLevel;

    size_t modifierStart = 0;
    bool modifierFound = false;
    for (const GroupElement& element : cutElements(object.body)) {
        if (isModifierKeyword(getListItem(element.text, 0))) {
            if (!modifierFound) modifierStart = element.start;
            modifierFound = true;
        } else {
            appendXDataObject(out, element.text, object.layer, state, host);
        }
    }
    return countOccurrences(object.body.substr(0, modifierStart), ",");
}

} // namespace vellomar
