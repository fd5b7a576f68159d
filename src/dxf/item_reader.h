#pragma once

#include "dxf/record.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vellomar {

// Cuts one form of DXF (ASCII or binary) into items.
class ItemReader {
public:
    virtual ~ItemReader() = default;

    // Reads the next item into `item`: its code-0 group and every group up to the next code-0
    // group, which is left for the next call. The views stay valid until the next call. Reading
    // past the end of the drawing is an InputPastEnd error.
    virtual void readItem(Record& item) = 0;

    // Bytes of the drawing taken in so far, for progress.
    virtual uint64_t bytesRead() const = 0;
};

// Moves the views of `groups` that point into the `size` bytes at `from` to the same places after
// `to`, for a reader whose buffer moved under the item being read; other views stay. `from` is a
// number, as the bytes there may be gone.
inline void moveViews(std::vector<Group>& groups, uintptr_t from, size_t size, const char* to) {
    for (Group& group : groups) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(group.value.data()) - from;
        if (at < size) group.value = std::string_view(to + at, group.value.size());
    }
}

} // namespace vellomar
