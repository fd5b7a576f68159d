#include "output/object_writer.h"

#include "convert/face.h"
#include "convert/insert.h"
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

void ObjectWriter::write(OutputFile& out, const std::string& text, std::string_view layer) {
    out.print(text);
    ctx_.state.objectCount += 1;
    if (!text.empty()) layers_.noteUsed(layer);
}

void ObjectWriter::writeFace(OutputFile& out, const Record& record) {
    text_.clear();
    if (convert3DFace(record, mesh_)) {
        appendMeshText(text_, mesh_, MeshLayout::VertexPerLine, ctx_.options);
        ctx_.state.faceCount += 1;
    }
    write(out, text_, mesh_.layer);
}

void ObjectWriter::writePolyMesh(OutputFile& out, const Record& header) {
    text_.clear();
    if (convertPolyMesh(header, ctx_.records, mesh_)) appendMeshText(text_, mesh_, MeshLayout::TrianglePerLine, ctx_.options);
    write(out, text_, mesh_.layer);
}

void ObjectWriter::writeInsert(OutputFile& out, const Record& record) {
    if (!blocks_.admits(record, ctx_.reporter)) return;
    write(out, convertInsert(record, ctx_.options, blocks_.identifier(record.value(2))), record.value(8));
}

void ObjectWriter::writeXDataObject(OutputFile& out, const Record& record, std::string_view list) {
    std::string_view layer = record.value(8);
    LocatedReporter reporter(ctx_.reporter, record.type(), record.line());
    ConvertContext convert{ctx_.options, reporter, ctx_.state};
    write(out, convertXDataObject(list, layer, convert), layer);
}

} // namespace vellomar
