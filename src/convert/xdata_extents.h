#pragma once

#include "convert/extents.h"

namespace vellomar {
class Record;

// The box around what the parametric object of a record's extended data draws (its list, as
// getXDataList gives it, read from the record's groups), for framing a view: the primitive's own
// box (a text's from its position, a line of glyphs one unit high), a group's around its children
// (around its first child for an intersection or a difference, which lie inside it),
// then moved, turned and scaled by the object's modifiers as POV-Ray places it. Light sources draw
// nothing. Items are read leniently: the converter has checked what it writes.
Extents xdataExtents(const Record& record);

} // namespace vellomar
