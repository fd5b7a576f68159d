#pragma once

#include <string>

namespace vellomar {
class MeshModel;
struct ConversionOptions;

// How a mesh statement lays out its triangles' corners.
enum class MeshLayout {
    VertexPerLine,   // each corner on a line of its own: "<x, z, y>" (faces)
    TrianglePerLine, // the three corners on one line: "<x,z,y>,<x,z,y>,<x,z,y>" (polygon meshes)
};

// Appends the mesh as a POV-Ray "mesh" statement: "mesh {", one triangle block per triangle at
// level 1 (corners written x, z, y: the drawing is Z-up, POV-Ray Y-up), the surface line of the
// mesh's layer, and "}" without a line end.
void appendMeshText(std::string& out, const MeshModel& mesh, MeshLayout layout, const ConversionOptions& options);

} // namespace vellomar
