#pragma once

#include "dxf/record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vellomar {

// A fixed list of group codes looked up together in one pass over a record: the converter of a kind
// of entity names the codes it reads once, at compile time, and gets the value of the first group of
// each (empty text without data, as Record::value gives it, for a code the record lacks).
template <size_t N>
class CodeSlots {
public:
    constexpr explicit CodeSlots(const std::array<int, N>& codes) : codes_(codes) {
        for (auto& slot : slots_) slot = kNone;
        for (size_t i = 0; i < N; ++i)
            if (codes[i] >= 0 && codes[i] <= kMaxGroupCode && slots_[static_cast<size_t>(codes[i])] == kNone)
                slots_[static_cast<size_t>(codes[i])] = static_cast<uint8_t>(i);
    }

    // values[i] becomes the value of the first group with codes[i].
    void find(const Record& record, std::span<std::string_view, N> values) const {
        static_assert(N < 64);
        for (auto& value : values) value = {};
        uint64_t open = (uint64_t{1} << N) - 1; // codes not found yet
        for (const Group& group : record.groups()) {
            if (static_cast<unsigned>(group.code) > static_cast<unsigned>(kMaxGroupCode)) continue;
            uint8_t slot = slots_[static_cast<size_t>(group.code)];
            if (slot == kNone || !(open >> slot & 1)) continue;
            open &= ~(uint64_t{1} << slot);
            values[slot] = group.value;
            if (open == 0) return;
        }
    }

    int code(size_t i) const { return codes_[i]; }

private:
    static constexpr uint8_t kNone = 0xff;
    std::array<int, N> codes_;
    std::array<uint8_t, kMaxGroupCode + 1> slots_{};
};

} // namespace vellomar
