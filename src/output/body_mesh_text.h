#pragma once

#include "brep/body_mesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// An ACIS body's triangles as a POV-Ray "mesh2" with a normal at every vertex, so that curved
// faces shade smooth:
//
//   mesh2 {
//        vertex_vectors {
//             3,
//             <x,z,y>,<x,z,y>,<x,z,y>
//        }
//        normal_vectors {
//             3,
//             <x,z,y>,<x,z,y>,<x,z,y>
//        }
//        face_indices {
//             1,
//             <0,1,2>
//        }
//        inside_vector <0, 1, 0>
//        texture { WALL }
//   }
//
// Points and normals are written x, z, y (the drawing is Z-up, POV-Ray Y-up). A closed body gets
// the inside vector, which lets POV-Ray tell its inside (CSG, photons). With `faceTextures` (one
// per colour of the mesh's faces, the entity's own texture first) the faces name theirs from a
// texture list. The statement ends with "}" and no line end.
void appendBodyMesh2Text(std::string& out, const BodyMesh& mesh, std::string_view surfaceLine,
                         const std::vector<std::string>& faceTextures);

} // namespace vellomar
