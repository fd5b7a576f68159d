#pragma once

#include "foundation/input_place.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vellomar {

// One group of a drawing: a code and its value, as the file holds it (values are never trimmed
// nor converted here).
struct Group {
    int code;
    std::string_view value;
};

inline constexpr int kMaxGroupCode = 1071; // the highest code DXF defines

// One item of a drawing (an entity, a table entry, a section marker): its groups in file order,
// starting with the code-0 group that names its type. The values are views into the reader's
// buffer, valid until the reader reads the next item.
class Record {
public:
    std::string_view type() const { return groups_.empty() ? std::string_view() : groups_.front().value; }

    // The value of the first group with this code; empty text when there is none.
    std::string_view value(int code) const {
        for (const Group& group : groups_)
            if (group.code == code) return group.value;
        return {};
    }
    // The first group with this code, or nullptr.
    const Group* find(int code) const {
        for (const Group& group : groups_)
            if (group.code == code) return &group;
        return nullptr;
    }

    std::span<const Group> groups() const { return groups_; }
    size_t size() const { return groups_.size(); }
    const Group& operator[](size_t i) const { return groups_[i]; }

    // DXF line of the item's type (the value line of its code-0 group), and of the value of group i;
    // 0 in a binary drawing, which has no lines.
    long line() const { return place_.dxfLine(); }
    long groupLine(size_t i) const { return line() > 0 ? line() + 2 * static_cast<long>(i) : 0; }
    // Where the item stands, for messages: its type's DXF line, or in a binary drawing the byte
    // offset of its code-0 group.
    const InputPlace& place() const { return place_; }

    // Whether the item has a group 60 or 67 (invisibility, paper space), as the reader found while
    // it read the item among the entities: most have neither, and need no look.
    bool mayBeHidden() const { return mayBeHidden_; }

    // For the readers that fill it.
    std::vector<Group>& mutableGroups() { return groups_; }
    void setMayBeHidden(bool may) { mayBeHidden_ = may; }
    void setLine(long line) { place_ = InputPlace::line(line); }
    void setByteOffset(uint64_t offset) { place_ = InputPlace::byte(offset); }

private:
    std::vector<Group> groups_;
    InputPlace place_;
    bool mayBeHidden_ = false;
};

} // namespace vellomar
