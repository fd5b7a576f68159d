#pragma once

#include <cstdint>
#include <string>

namespace vellomar {

// Where something stands in the drawing: the DXF line of an ASCII drawing, the byte offset of a
// binary one (which has no lines). Messages name it as "DXF line 12" or "byte 1234".
class InputPlace {
public:
    InputPlace() = default;
    // Line 0 and below: no place.
    static InputPlace line(long dxfLine) { return dxfLine > 0 ? InputPlace(Unit::DxfLine, dxfLine) : InputPlace(); }
    static InputPlace byte(uint64_t offset) { return InputPlace(Unit::Byte, static_cast<long long>(offset)); }

    bool known() const { return unit_ != Unit::None; }
    // The DXF line, or 0 when the place is no line.
    long dxfLine() const { return unit_ == Unit::DxfLine ? static_cast<long>(at_) : 0; }
    std::string text() const {
        return (unit_ == Unit::Byte ? "byte " : "DXF line ") + std::to_string(at_);
    }

private:
    enum class Unit { None, DxfLine, Byte };
    InputPlace(Unit unit, long long at) : unit_(unit), at_(at) {}

    Unit unit_ = Unit::None;
    long long at_ = 0;
};

} // namespace vellomar
