#pragma once

namespace vellomar {
class MeshModel;
class Record;
class RecordSource;

// A polyface-mesh POLYLINE (flag 64; its header just read) as one mesh: it reads the vertex
// records up to the SEQEND from `records`. Vertices flagged 128 without 64 are faces whose groups
// 71 to 74 number the points (from 1; a negative number marks an invisible edge, 0 an unused
// corner); the others are the points, in the drawing's axes. A face of four corners is two
// triangles. False for a mesh without a triangle that has an area. A face that numbers a point
// the mesh lacks is SubscriptOutOfRange, the end of the section before the SEQEND BadInput.
bool convertPolyface(const Record& header, RecordSource& records, MeshModel& mesh);
} // namespace vellomar
