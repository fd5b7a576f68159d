#pragma once

#include "convert/extents.h"
#include "convert/poly_mesh.h"
#include "foundation/output_file.h"

#include <cstddef>
#include <string_view>

namespace vellomar {

// What the writers of a polygon mesh's text share: they write into an output file while the mesh
// is read, and a mesh that turns out to have no triangles is taken back out of the file. Where
// `extents` is given, every vertex written is added to it.
class GridText : public GridSink {
protected:
    GridText(OutputFile& out, std::string_view surfaceLine, Extents* extents)
        : out_(out), surfaceLine_(surfaceLine), extents_(extents) {}

    void noteVertex(const Point3& point) {
        if (extents_) extents_->add(point);
    }

    // Where the statement begins: at beginGrid.
    void markStart() {
        start_ = out_.size();
        if (extents_) before_ = *extents_;
    }
    // At endGrid: false, and the statement taken back, for a mesh without triangles; it draws
    // nothing, so its vertices leave the extents too.
    bool keep(bool hasTriangles) {
        if (!hasTriangles) {
            out_.truncate(start_);
            if (extents_) *extents_ = before_;
        }
        return hasTriangles;
    }

    OutputFile& out_;
    std::string_view surfaceLine_;

private:
    Extents* extents_;
    Extents before_; // the extents before the statement
    size_t start_ = 0;
};

} // namespace vellomar
