#pragma once

namespace vellomar {
class MeshModel;
class Record;
class RecordSource;

// A CIRCLE with a thickness as the closed cylinder it sweeps along its extrusion direction, an ARC
// with one as the open wall; the centre (10, 20, 30) is in the entity's object coordinate system,
// the radius group 40, the arc's angles 50 and 51 in degrees counter-clockwise. False without a
// thickness or a radius. `records` is not read.
bool convertExtrudedCircle(const Record& record, RecordSource& records, MeshModel& mesh);
bool convertExtrudedArc(const Record& record, RecordSource& records, MeshModel& mesh);
} // namespace vellomar
