#pragma once

#include "dxf/dxf_input.h"

#include <string>
#include <string_view>

namespace vellomar {

class Host;

// The record separator: every line of an entity record is followed by it.
inline constexpr char kSeparator = '\0';

// Cuts the drawing into entity records: "  0", the lines of one item, and the "  0" line that
// starts the next item, each followed by the separator. Every record turns the status spinner.
class EntityReader {
public:
    EntityReader(DxfInput& input, Host& host, int& spinnerPhase);

    // The next record; valid until the next call (copy what must outlive it).
    std::string_view readEntity();
    // DXF line of the record's first line read from the file (its type line).
    long recordLine() const { return recordLine_; }

    DxfInput& input() { return input_; }
    Host& host() { return host_; }

private:
    DxfInput& input_;
    Host& host_;
    int& spinnerPhase_;
    std::string record_; // its size is the room; readEntity tracks the part in use
    long recordLine_ = 0;
    unsigned long recordsRead_ = 0;
};

} // namespace vellomar
