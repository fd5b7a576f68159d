#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellomar {
class MeshModel;
struct ConversionOptions;

// How a mesh statement lays out its triangles' corners.
enum class MeshLayout {
    VertexPerLine,   // each corner on a line of its own: "<x, z, y>" (faces)
    TrianglePerLine, // the three corners on one line: "<x,z,y>,<x,z,y>,<x,z,y>" (polygon meshes)
};

// The mesh as a POV-Ray "mesh" statement: "mesh {", one triangle block per triangle at level 1
// (corners written x, z, y: the drawing is Z-up, POV-Ray Y-up), the surface line given (the
// mesh's layer's, or empty), and "}" without a line end.
//
// meshTextSize is the size of that text; writeMeshText writes it at `at`, which has room for
// that many characters, and returns its end. appendMeshText does both.
size_t meshTextSize(const MeshModel& mesh, MeshLayout layout, std::string_view surfaceLine);
char* writeMeshText(char* at, const MeshModel& mesh, MeshLayout layout, std::string_view surfaceLine);
void appendMeshText(std::string& out, const MeshModel& mesh, MeshLayout layout, std::string_view surfaceLine);
// The statement with the surface line of the mesh's layer.
std::string meshText(const MeshModel& mesh, MeshLayout layout, const ConversionOptions& options);

} // namespace vellomar
