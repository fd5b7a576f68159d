#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellomar {
class Record;

// Where an entity stands: among the drawing's own entities (the object include file) or inside a
// block (its block file), where what it inherits comes from the reference that places the block.
enum class EntityScope { Drawing, Block };

// An entity's colour as the drawing gives it: group 62 (an AutoCAD colour index; 0 BYBLOCK, 256
// BYLAYER) or group 420 (a true colour 0xRRGGBB, which wins over 62).
struct EntityColour {
    enum class Kind : uint8_t { ByLayer, ByBlock, Index, True };
    Kind kind = Kind::ByLayer;
    uint32_t value = 0; // the index 1 to 255, or the true colour

    bool operator==(const EntityColour&) const = default;
};

// What an object's surface is made of: its layer and its colour. Objects of one surface share a
// texture, so faces can be gathered by it.
struct Surface {
    std::string layer;
    EntityColour colour;

    bool operator==(const Surface&) const = default;
};

// The colour from the values of groups 62 and 420 (empty text when absent). A negative index (as
// for a layer that is off) counts as its absolute value, an index above 256 (BYOBJECT) as BYLAYER;
// a value that is not an integer is a TypeMismatch.
EntityColour readColourGroups(std::string_view index, std::string_view trueColour);
inline EntityColour readEntityColour(std::string_view index, std::string_view trueColour) {
    if (index.empty() && trueColour.empty()) return {}; // the usual case: the layer's colour
    return readColourGroups(index, trueColour);
}
// The same from the record's groups, looked for in front of its extended data (group 1001 on).
EntityColour readEntityColour(const Record& record);
// The record's layer (group 8) and colour.
Surface readSurface(const Record& record);

} // namespace vellomar
