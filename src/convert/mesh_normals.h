#pragma once

namespace vellomar {
class MeshModel;

// Gives a mesh without normals the normals of smooth shading, as CAD shades curved surfaces: at
// each corner of a triangle the average of the triangles that meet there (corners at the same
// point are one, also where the mesh repeats the point) whose planes differ from the triangle's
// by less than `creaseAngle` degrees, each weighted by its angle at the corner; beyond it the
// edge stays sharp. The faces' windings may disagree (DXF faces have no outside): a neighbour
// facing the other way counts turned round. A mesh that smoothing would not change (flat
// surfaces and boxes: every corner's normal its own triangle's) gets none, and an angle of 0
// gives none: POV-Ray shades it flat.
void addSmoothNormals(MeshModel& mesh, double creaseAngle);

} // namespace vellomar
