#pragma once

#include "dxf/record.h"

#include <string>

namespace vellomar {

// The drawing as the passes and converters read it: one item after another, forward only.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    // The next item; valid until the next call (copy what must outlive it).
    virtual const Record& next() = 0;
    // The section the last item read stands in ("BLOCKS", "ENTITIES", ...): named by the last
    // SECTION item, empty before the first section and after an ENDSEC.
    virtual const std::string& section() const = 0;
};

} // namespace vellomar
