#pragma once

#include "convert/extents.h"

#include <string_view>

namespace vellomar {

// The box around what a parametric object's list draws, for framing a view: the primitive's own
// box (a text's from its position, a line of glyphs one unit high), a group's around its children,
// then moved, turned and scaled by the object's modifiers as POV-Ray places it. Light sources draw
// nothing. Items are read leniently: the converter has checked what it writes.
Extents xdataExtents(std::string_view list);

} // namespace vellomar
