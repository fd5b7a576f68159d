#pragma once

namespace vellomar {
class MeshModel;
class Record;
class RecordSource;

// A polygon-mesh POLYLINE (its header record just read) as one mesh of M x N vertices, two
// triangles per cell (A-B-C, then D-B-C), each vertex read and written in single precision. Reads
// its vertex records and the SEQEND from `records`, so the next record read is the entity after
// the mesh; the header is not used once the first vertex is read. False for a mesh without
// triangles: M or N below 2, or every triangle without area once written (POV-Ray refuses a mesh
// without triangles). Fewer vertex records than M x N is SubscriptOutOfRange; the end of the
// section before the SEQEND is BadInput. With `closedCells`, a mesh closed in M or N (group 70 bits
// 1 and 32) also gets the cells that join its last row or column to its first.
bool convertPolyMesh(const Record& header, RecordSource& records, MeshModel& mesh, bool closedCells = false);
} // namespace vellomar
