#pragma once

#include "convert/extents.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellomar {
class Record;
struct ConversionOptions;

// An INSERT record as an object statement naming its block (declared relative to its base
// point), placed as DXF places it: scaled, turned about its extrusion axis, moved to its
// insertion point in its object coordinate system, that system set by its extrusion direction
// (a matrix line when it is not the drawing's z axis). Scale factors and the insertion point are
// copied as the drawing writes them; a value that is not a number is a TypeMismatch rather than a
// scene POV-Ray refuses. A record without a block name is BadInput. A MINSERT (column and row
// counts, groups 70 and 71) repeats the scaled block over its array (spacing 44 and 45) before
// the turn.
//
// Equal scale factors commute with the turn, which is then written first, before the scale line.
//
// The block is named by its identifier (povIdentifier of its name, or the one its declaration
// took); the surface line (ending in LF, or empty) stands before the closing brace.
std::string convertInsert(const Record& record, std::string_view blockIdentifier, std::string_view surfaceLine);
// With the block's povIdentifier and the surface line of the reference's layer.
std::string convertInsert(const Record& record, const ConversionOptions& options);

// The maps of the copies the reference places, from the block's axes (its base point at the
// origin) into the drawing's: one, or a MINSERT's columns times rows (at most `most`).
std::vector<Affine> placementMaps(const Record& record, size_t most);

// The box around the copies the reference places of a block drawing `block`.
Extents placedExtents(const Record& record, const Extents& block);
} // namespace vellomar
