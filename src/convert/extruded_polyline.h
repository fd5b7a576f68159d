#pragma once

namespace vellomar {
class MeshModel;
class Record;
class RecordSource;

// A polyline with a thickness as the walls it sweeps along its extrusion direction: its points are
// in its object coordinate system at its elevation, a bulge (group 42) makes the segment to the
// next point an arc, and flag 1 (group 70) closes it. False without a thickness or two points.
//
// LWPOLYLINE: the points are groups 10 and 20 of the record, the elevation group 38; `records` is
// not read. 2D POLYLINE (its header just read): the points are its vertex records up to the SEQEND
// (spline frame points, vertex flag 16, left out), the elevation is the header's group 30; the end
// of the section before the SEQEND is BadInput.
bool convertExtrudedLwPolyline(const Record& record, RecordSource& records, MeshModel& mesh);
bool convertExtrudedPolyline(const Record& header, RecordSource& records, MeshModel& mesh);
} // namespace vellomar
