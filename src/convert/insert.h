#pragma once

#include "convert/extents.h"
#include "convert/ocs.h"
#include "convert/surface.h"

#include <array>
#include <string_view>
#include <vector>

namespace vellomar {
class Record;

// A block reference (INSERT, or MINSERT with its column and row counts, groups 70 and 71) as data:
// the block it names, declared relative to its base point, and how DXF places it: scaled, turned
// about its extrusion axis, moved to its insertion point in its object coordinate system, that
// system set by its extrusion direction. A MINSERT repeats the scaled block over its array
// (spacing 44 and 45) before the turn.
//
// The scale factors, the insertion point and the spacings keep the text the drawing writes them
// with, where it writes them (empty where it leaves them out: scale 1, coordinates and spacing 0),
// beside their values; each such text is a number. The texts and the block's name are views into
// the record, valid while it is.
struct BlockReference {
    std::string_view block;
    Surface surface; // the reference's layer and colour

    std::array<std::string_view, 3> scaleText;     // x, y, z: groups 41, 42, 43
    std::array<std::string_view, 3> insertionText; // x, y, z: groups 10, 20, 30
    std::array<std::string_view, 2> spacingText;   // columns, rows: groups 44, 45
    bool turned = false;                           // group 50 is there

    Vec3 scale{1, 1, 1};
    double rotation = 0; // degrees counter-clockwise about the extrusion axis
    Vec3 insertion{0, 0, 0};
    int columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    Ocs ocs;

    bool scaled() const { return !scaleText[0].empty() || !scaleText[1].empty() || !scaleText[2].empty(); }
    bool repeated() const { return columns > 1 || rows > 1; }
    // The map of the first copy, from the block's axes (its base point at the origin) without its
    // scale into the drawing's: turned, moved, then into the object coordinate system.
    Affine placement() const;
};

// The reference of an INSERT record. A value the placement copies that is not a number is a
// TypeMismatch rather than a scene that refuses to parse; a record without a block name is
// BadInput. The rotation is read leniently.
BlockReference readBlockReference(const Record& record);

// The maps of the copies the reference places, from the block's axes (its base point at the
// origin) into the drawing's: one, or a MINSERT's columns times rows (at most `most`).
std::vector<Affine> placementMaps(const BlockReference& reference, size_t most);

// The box around the copies the reference places of a block drawing `block`.
Extents placedExtents(const BlockReference& reference, const Extents& block);
} // namespace vellomar
