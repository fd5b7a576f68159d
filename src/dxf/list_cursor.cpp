#include "dxf/list_cursor.h"

namespace vellomar {

std::string_view ListCursor::item(int index) {
    if (index < 0) return {};
    if (index < index_) {
        index_ = 0;
        pos_ = 0;
    }
    while (index_ < index && pos_ != kPastEnd) {
        size_t comma = list_.find(',', pos_);
        pos_ = comma == list_.npos ? kPastEnd : comma + 1;
        ++index_;
    }
    if (pos_ == kPastEnd) return {};
    size_t comma = list_.find(',', pos_);
    return list_.substr(pos_, comma == list_.npos ? list_.npos : comma - pos_);
}

} // namespace vellomar
