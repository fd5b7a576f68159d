#include "output/object_writer.h"

#include "convert/face.h"
#include "convert/insert.h"
#include "convert/layer_surface.h"
#include "convert/poly_mesh.h"
#include "convert/xdata_object.h"
#include "dxf/record.h"
#include "foundation/located_reporter.h"
#include "foundation/output_file.h"
#include "output/block_declarations.h"
#include "output/layer_use.h"
#include "output/mesh_text.h"
#include "output/output_context.h"

namespace vellomar {

void ObjectWriter::write(OutputFile& out, std::string_view text, std::string_view layer) {
    out.print(text);
    ctx_.state.objectCount += 1;
    if (!text.empty()) layers_.noteUsed(layer);
}

const std::string& ObjectWriter::surfaceLine(std::string_view layer) {
    if (!surfaceKnown_ || layer != surfaceLayer_) {
        surfaceLayer_.assign(layer);
        surface_ = layerSurfaceLine(layer, 1, ctx_.options);
        surfaceKnown_ = true;
    }
    return surface_;
}

void ObjectWriter::writeMesh(OutputFile& out, MeshLayout layout) {
    const std::string& surface = surfaceLine(mesh_.layer);
    size_t size = meshTextSize(mesh_, layout, surface);
    if (text_.size() < size) text_.resize(size);
    writeMeshText(text_.data(), mesh_, layout, surface);
    write(out, std::string_view(text_.data(), size), mesh_.layer);
}

void ObjectWriter::writeFace(OutputFile& out, const Record& record) {
    if (!convert3DFace(record, mesh_)) {
        write(out, {});
        return;
    }
    ctx_.state.faceCount += 1;
    writeMesh(out, MeshLayout::VertexPerLine);
}

void ObjectWriter::writePolyMesh(OutputFile& out, const Record& header) {
    if (!convertPolyMesh(header, ctx_.records, mesh_)) {
        write(out, {});
        return;
    }
    writeMesh(out, MeshLayout::TrianglePerLine);
}

void ObjectWriter::writeInsert(OutputFile& out, const Record& record) {
    if (!blocks_.admits(record, ctx_.reporter)) return;
    write(out, convertInsert(record, ctx_.options, blocks_.identifier(record.value(2))), record.value(8));
}

void ObjectWriter::writeXDataObject(OutputFile& out, const Record& record, std::string_view list) {
    std::string_view layer = record.value(8);
    LocatedReporter reporter(ctx_.reporter, record.type(), record.place());
    ConvertContext convert{ctx_.options, reporter, ctx_.state};
    write(out, convertXDataObject(list, layer, convert), layer);
}

} // namespace vellomar
