#pragma once

namespace vellomar {
class Record;

// The groups of an entity's proxy graphics keep their code negated, where no reader looks for it.
inline int hiddenProxyCode(int code) { return -code; }
inline bool isHiddenProxyCode(int code) { return code < 0; }

// An entity saved by AutoCAD 2000 and later may carry, in its AcDbEntity part, a picture of
// itself for programs that do not know it: a byte count (group 92, or 160 for a large one) and the
// bytes in 310 groups. Group 92 means something else in the entity's own part (the vertex count of
// a MESH), so the picture's groups are hidden (hiddenProxyCode). A
// count stands in the AcDbEntity part when it follows the "100 AcDbEntity" marker before the next
// marker, or the record has no marker before it.
void hideProxyGraphics(Record& record);

} // namespace vellomar
