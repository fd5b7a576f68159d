#pragma once

#include "dxf/record.h"

#include <cstdint>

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

} // namespace vellomar
