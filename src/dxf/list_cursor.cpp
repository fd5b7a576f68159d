/*
 * Sets the cursor on an item, keeping end_ in step with pos_.
 */
#include "dxf/list_cursor.h"

namespace vellomar {

ListCursor::ListCursor(std::string_view list) : list_(list), end_(itemEnd(0)) {}

void ListCursor::startItemAt(int index, size_t pos) {
    index_ = index;
    pos_ = pos;
    end_ = itemEnd(pos);
}

} // namespace vellomar
