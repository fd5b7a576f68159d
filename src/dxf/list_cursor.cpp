#include "dxf/list_cursor.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vellomar {
namespace {

// Items are a few characters long: the comma is looked for eight bytes at a time, so the first
// word mostly finds it without a loop or a library call.
size_t findComma(std::string_view list, size_t pos) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    for (; pos + 8 <= list.size(); pos += 8) {
        uint64_t word;
        std::memcpy(&word, list.data() + pos, 8);
        uint64_t x = word ^ (kOnes * ',');
        uint64_t zeros = (x - kOnes) & ~x & kHighs; // exact up to the first comma
        if (zeros) {
            if constexpr (std::endian::native == std::endian::little) return pos + std::countr_zero(zeros) / 8;
            break;
        }
    }
    for (; pos < list.size(); ++pos)
        if (list[pos] == ',') return pos;
    return list.npos;
}

// The end of the item that starts at pos: its comma, or the end of the list.
size_t itemEnd(std::string_view list, size_t pos) {
    size_t comma = findComma(list, pos);
    return comma == list.npos ? list.size() : comma;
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
