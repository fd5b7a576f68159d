#pragma once

#include "output/grid_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {
class MeshModel;
class OutputFile;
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

// A polygon mesh's "mesh" statement (TrianglePerLine), written into `out` while the mesh is read:
// a cell's two triangles as soon as its last corner arrives, so that only the last N + 2
// vertices are held. The same text as appendMeshText gives for the whole mesh; a mesh without
// triangles is taken back out of the file.
class MeshGridText : public GridText {
public:
    MeshGridText(OutputFile& out, std::string_view surfaceLine, Extents* extents = nullptr)
        : GridText(out, surfaceLine, extents) {}

    // Only the open grid's cells: the basic output has no closing cells.
    void beginGrid(const GridShape& grid) override;
    void addVertex(const Point3& point, std::string_view x, std::string_view y, std::string_view z) override;
    void endGrid(bool hasTriangles) override;

private:
    // A corner as a triangle line holds it, "x,z,y".
    struct Corner {
        char text[96];
        size_t size;
        std::string_view view() const { return {text, size}; }
    };
    const Corner& recent(size_t index) const { return recent_[index % recent_.size()]; }

    size_t columns_ = 0;
    size_t count_ = 0;
    std::vector<Corner> recent_; // the last N + 2 vertices, by index modulo N + 2
    std::string text_;
};

} // namespace vellomar
