#include "dxf/list_cursor.h"

#include "dxf/byte_search.h"

namespace vellomar {
namespace {

// The end of the item that starts at pos: its comma, or the end of the list.
size_t itemEnd(std::string_view list, size_t pos) {
    const char* begin = list.data();
    return static_cast<size_t>(findByte(begin + pos, begin + list.size(), ',') - begin);
}

} // namespace

ListCursor::ListCursor(std::string_view list) : list_(list), end_(itemEnd(list, 0)) {}

void ListCursor::startItemAt(int index, size_t pos) {
    index_ = index;
    pos_ = pos;
    end_ = itemEnd(list_, pos);
}

std::string_view ListCursor::item(int index) {
    if (index < 0) return {};
    if (index < index_) startItemAt(0, 0);
    while (index_ < index && pos_ != kPastEnd) {
        if (end_ == list_.size()) {
            pos_ = kPastEnd; // the last item had no comma after it
        } else {
            pos_ = end_ + 1;
            end_ = itemEnd(list_, pos_);
        }
        ++index_;
    }
    if (pos_ == kPastEnd) return {};
    return list_.substr(pos_, end_ - pos_);
}

} // namespace vellomar
