#pragma once

#include "dxf/record.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vellomar {

// How binary DXF stores the value of a group, told by the range of its code: the DXF reference's
// table of group code value types, as ezdxf reads and writes binary DXF (280-289 as 16-bit integers,
// 450-459 as 32-bit ones). The codes of no range are Unknown: a drawing that holds one cannot be
// read on, since the length of its value is unknown.
enum class GroupValueKind : uint8_t {
    Unknown,
    Text,    // ended by a NUL; handles too
    Real,    // 8-byte IEEE double
    Int16,   // the integers signed, least significant byte first
    Int32,
    Int64,
    Boolean, // one byte
    Chunk,   // a length byte and that many bytes, written as hexadecimal in ASCII DXF
};

namespace detail {
constexpr std::array<GroupValueKind, kMaxGroupCode + 1> groupValueKinds() {
    std::array<GroupValueKind, kMaxGroupCode + 1> kinds{};
    auto set = [&kinds](int low, int high, GroupValueKind kind) {
        for (int code = low; code <= high; ++code) kinds[static_cast<size_t>(code)] = kind;
    };
    using K = GroupValueKind;
    set(0, 9, K::Text);
    set(10, 59, K::Real);
    set(60, 79, K::Int16);
    set(90, 99, K::Int32);
    set(100, 102, K::Text);
    set(105, 105, K::Text);
    set(110, 149, K::Real);
    set(160, 169, K::Int64);
    set(170, 179, K::Int16);
    set(210, 239, K::Real);
    set(270, 289, K::Int16);
    set(290, 299, K::Boolean);
    set(300, 309, K::Text);
    set(310, 319, K::Chunk);
    set(320, 369, K::Text);
    set(370, 389, K::Int16);
    set(390, 399, K::Text);
    set(400, 409, K::Int16);
    set(410, 419, K::Text);
    set(420, 429, K::Int32);
    set(430, 439, K::Text);
    set(440, 459, K::Int32);
    set(460, 469, K::Real);
    set(470, 481, K::Text);
    set(999, 999, K::Text);
    set(1000, 1009, K::Text);
    set(1004, 1004, K::Chunk);
    set(1010, 1059, K::Real);
    set(1060, 1070, K::Int16);
    set(1071, 1071, K::Int32);
    return kinds;
}
inline constexpr std::array<GroupValueKind, kMaxGroupCode + 1> kGroupValueKinds = groupValueKinds();
} // namespace detail

inline GroupValueKind groupValueKind(unsigned code) {
    return code <= kMaxGroupCode ? detail::kGroupValueKinds[code] : GroupValueKind::Unknown;
}

} // namespace vellomar
