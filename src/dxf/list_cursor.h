#pragma once

#include "dxf/byte_search.h"

#include <cstddef>
#include <string_view>

namespace vellomar {

// Reads the items of a comma-separated list as getListItem does, but remembers where the last item
// it gave stood: items read in rising order cost one pass over the list, so a profile of n points
// or the modifiers behind a large group do not cost n² rescans. Reading an item before the last one
// starts again from the front.
class ListCursor {
public:
    explicit ListCursor(std::string_view list);

    // Item `index`, counted from 0; empty text past the end or below 0. In line: the converters
    // read their items one call each, mostly the item after the last.
    std::string_view item(int index) {
        if (index < 0) return {};
        if (index < index_) startItemAt(0, 0);
        while (index_ < index && pos_ != kPastEnd) {
            if (end_ == list_.size()) {
                pos_ = kPastEnd; // the last item had no comma after it
            } else {
                pos_ = end_ + 1;
                end_ = itemEnd(pos_);
            }
            ++index_;
        }
        if (pos_ == kPastEnd) return {};
        return list_.substr(pos_, end_ - pos_);
    }

    // Tells the cursor that item `index` starts at character `pos`, as a caller that has walked the
    // list itself knows; the next item read from there on costs nothing to reach.
    void startItemAt(int index, size_t pos);

    std::string_view list() const { return list_; }

private:
    static constexpr size_t kPastEnd = static_cast<size_t>(-1);

    // The end of the item that starts at pos: its comma, or the end of the list.
    size_t itemEnd(size_t pos) const { return findByteFrom(list_, pos, ','); }

    std::string_view list_;
    int index_ = 0;  // the item that starts at pos_
    size_t pos_ = 0; // kPastEnd once the walk has gone past the last item
    size_t end_ = 0; // where item index_ ends: its comma, or the end of the list
};

} // namespace vellomar
