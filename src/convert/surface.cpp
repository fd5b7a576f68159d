/*
 * Reads an entity's layer name and colour from its DXF groups. A true colour takes precedence over
 * a colour index, and an entity with neither gets the default EntityColour.
 */
#include "convert/surface.h"

#include "convert/group_numbers.h"
#include "dxf/record.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <cmath>
#include <cstdlib>

namespace vellomar {

EntityColour readColourGroups(std::string_view index, std::string_view trueColour) {
    using Kind = EntityColour::Kind;
    if (!trueColour.empty()) {
        const double value = toDouble(trueColour);
        // NaN is refused too, as it differs from its own floor. 4278255360 (0xFF00FF00) passes and
        // is cut to 0x00FF00.
        if (value != std::floor(value) || value < 0 || value > 0xFFFFFFFF)
            throw ConversionError(ErrorKind::TypeMismatch,
                                  "group 420: \"" + std::string(trueColour) + "\" is no true colour");
        // The byte above the colour is a flag some programs set.
        return {Kind::True, static_cast<uint32_t>(value) & 0xFFFFFF};
    }
    if (index.empty()) return {};
    // The sign is dropped: -7 counts as 7.
    const int number = std::abs(static_cast<int>(groupInt16(62, index)));
    if (number == 0) return {Kind::ByBlock, 0};
    if (number >= 256) return {};
    return {Kind::Index, static_cast<uint32_t>(number)};
}

EntityColour readEntityColour(const Record& record) {
    std::string_view index, trueColour;
    for (const Group& group : record.groups()) {
        // Extended data starts here; its groups do not describe the entity.
        if (group.code == 1001) break;
        // A null pointer means "not seen yet", so the first group wins.
        if (group.code == 62 && index.data() == nullptr) index = group.value;
        else if (group.code == 420 && trueColour.data() == nullptr) trueColour = group.value;
    }
    return readEntityColour(index, trueColour);
}

Surface readSurface(const Record& record) { return {std::string(record.value(8)), readEntityColour(record)}; }

} // namespace vellomar
