#include "convert/object_group.h"

#include "convert/convert_context.h"
#include "convert/modifiers.h"
#include "convert/object_model.h"
#include "convert/xdata_object.h"
#include "dxf/byte_search.h"
#include "dxf/param_list.h"
#include "foundation/errors.h"

namespace vellomar {
namespace {

// Cuts the body into child lists and modifier groups and hands each element, with its offset in
// the body, to `take` in body order. An element is complete when the closing braces counted so far
// catch up with the opening ones; the character after it (the comma between elements) is skipped.
// The counters run over the whole body, so unbalanced braces make the rest of the body one element.
template <typename Take>
void cutElements(std::string_view body, Take&& take) {
    int opening = 0, closing = 0;
    size_t start = 0;
    size_t i = 0;
    const char* const begin = body.data();
    while (i < body.size()) {
        // From one brace to the next: a body is mostly numbers and keywords, a brace every few items.
        i = static_cast<size_t>(findEitherByte(begin + i, begin + body.size(), '{', '}') - begin);
        if (i == body.size()) break;
        char c = body[i];
        if (c == '{') {
            ++opening;
        } else if (c == '}' && ++closing == opening) {
            take(start, body.substr(start, i + 1 - start));
            start = i + 2;
            if (start >= body.size()) return; // nothing but the skipped comma, if anything, remains
            i = start;
            continue;
        }
        ++i;
    }
    if (start < body.size()) take(start, body.substr(start));
}

} // namespace

int countOccurrences(std::string_view text, std::string_view find) {
    if (find.empty()) return 0;
    int count = 0;
    if (find.size() == 1) return static_cast<int>(countByte(text, find[0])); // the comma count of a group
    for (size_t pos = text.find(find); pos != text.npos; pos = text.find(find, pos + 1)) ++count;
    return count;
}

int readGroup(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink) {
    if (object.depth >= kMaxGroupNesting)
        throw ConversionError(ErrorKind::BadInput,
                              "groups nested more than " + std::to_string(kMaxGroupNesting) + " levels deep");
    sink.openGroup({object.keyword});

    size_t modifierStart = 0;
    bool modifierFound = false;
    cutElements(object.body, [&](size_t start, std::string_view element) {
        if (isModifierKeyword(getListItem(element, 0))) {
            if (!modifierFound) modifierStart = start;
            modifierFound = true;
        } else {
            readXDataObject(element, ctx, sink, object.depth + 1);
        }
    });
    int modifierIndex = countOccurrences(object.body.substr(0, modifierStart), ",");
    // Spares the frame a walk over the children, where the character skipped before the modifier
    // group was a comma and the group therefore starts an item.
    if (modifierStart > 0 && object.body[modifierStart - 1] == ',') object.items.startItemAt(modifierIndex, modifierStart);
    return modifierIndex;
}

} // namespace vellomar
