#pragma once

namespace vellomar {
class MeshModel;
class Record;
class RecordSource;

// A SOLID or TRACE: the filled quadrilateral of its corners 1, 2, 4, 3 (groups 10 to 13 in its
// object coordinate system, all at the first one's elevation; a fourth corner equal to the third,
// or missing, makes a triangle), as CAD fills it, and with a thickness the prism it sweeps along
// its extrusion direction: both ends and the walls. False for corners without an area. `records`
// is not read.
bool convertSolid(const Record& record, RecordSource& records, MeshModel& mesh);
} // namespace vellomar
