#pragma once

#include "convert/poly_mesh.h"
#include "foundation/output_file.h"

#include <cstddef>
#include <string_view>

namespace vellomar {

// What the writers of a polygon mesh's text share: they write into an output file while the mesh
// is read, and a mesh that turns out to have no triangles is taken back out of the file.
class GridText : public GridSink {
protected:
    GridText(OutputFile& out, std::string_view surfaceLine) : out_(out), surfaceLine_(surfaceLine) {}

    // Where the statement begins: at beginGrid.
    void markStart() { start_ = out_.size(); }
    // At endGrid: false, and the statement taken back, for a mesh without triangles.
    bool keep(bool hasTriangles) {
        if (!hasTriangles) out_.truncate(start_);
        return hasTriangles;
    }

    OutputFile& out_;
    std::string_view surfaceLine_;

private:
    size_t start_ = 0;
};

} // namespace vellomar
