#pragma once

namespace vellomar {
class MeshModel;
class Record;
class RecordSource;

// A MESH entity as one mesh of its level-0 faces (the cage it is drawn from, before any smoothing):
// group 92 counts the vertices that follow (10, 20, 30 each, in the drawing's axes), group 93 the
// items of the face list that follows as groups 90: for each face its number of corners, then the
// corners' vertex numbers from 0. A face of n corners is n - 2 triangles. False for a mesh without
// a triangle that has an area. A face list that runs past its end or numbers a vertex the mesh
// lacks is BadInput. `records` is not read.
bool convertMeshEntity(const Record& record, RecordSource& records, MeshModel& mesh);
} // namespace vellomar
