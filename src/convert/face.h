#pragma once

namespace vellomar {
class MeshModel;
class Record;

// A 3DFACE record as a mesh of two triangles, corners 2-1-3 and 1-3-4, each corner read as a
// double and written with at most 15 significant digits; the face's layer goes with it. False
// (and the model left empty) for a degenerate face: fewer than three distinct corners, or corners
// whose triangles would both have no area once written, since POV-Ray refuses such a mesh.
bool convert3DFace(const Record& record, MeshModel& mesh);
} // namespace vellomar
