#include "output/object_writer.h"

#include "convert/face.h"
#include "convert/insert.h"
#include "convert/layer_surface.h"
#include "convert/poly_mesh.h"
#include "convert/xdata_extents.h"
#include "convert/xdata_object.h"
#include "dxf/record.h"
#include "foundation/located_reporter.h"
#include "foundation/output_file.h"
#include "output/layer_use.h"
#include "output/mesh_text.h"
#include "output/output_context.h"

namespace vellomar {

void ObjectWriter::write(OutputFile& out, std::string_view text, std::string_view layer) {
    out.print(text);
    ctx_.state.objectCount += 1;
    if (!text.empty()) layers_.noteUsed(layer == "0" ? std::string_view() : layer);
}

void ObjectWriter::noteLayer(std::string_view layer, const EntityColour& colour, EntityScope scope) {
    // The basic output notes the layer of every object, named by its surface line or not.
    if (ctx_.options.basicOutput) layers_.noteUsed(layer == "0" ? std::string_view() : layer);
    else layers_.noteUsed(surfaceLineLayer(layer, colour, ctx_.options, scope));
}

const std::string& ObjectWriter::surfaceLine(const Surface& surface, EntityScope scope) {
    if (!lineKnown_ || scope != lineScope_ || !(surface == lineSurface_)) {
        lineSurface_ = surface;
        lineScope_ = scope;
        line_.clear();
        appendSurfaceLine(line_, surface, 1, ctx_.options, scope);
        lineKnown_ = true;
    }
    return line_;
}

void ObjectWriter::writeMesh(OutputFile& out, EntityScope scope, MeshLayout layout) {
    const std::string& surface = surfaceLine(mesh_.surface, scope);
    size_t size = meshTextSize(mesh_, layout, surface);
    if (text_.size() < size) text_.resize(size);
    writeMeshText(text_.data(), mesh_, layout, surface);
    out.print(std::string_view(text_.data(), size));
    ctx_.state.objectCount += 1;
    noteLayer(mesh_.surface.layer, mesh_.surface.colour, scope);
    if (!ctx_.options.basicOutput) {
        for (size_t i = 0; i < mesh_.vertexCount(); ++i) content_.extents.add(mesh_.point(i));
    }
    content_.drawsSomething = true;
}

void ObjectWriter::writeFace(OutputFile& out, const Record& record, EntityScope scope) {
    if (!convert3DFace(record, mesh_)) {
        write(out, {});
        return;
    }
    ctx_.state.faceCount += 1;
    writeMesh(out, scope, MeshLayout::VertexPerLine);
}

void ObjectWriter::writePolyMesh(OutputFile& out, const Record& header, EntityScope scope) {
    if (!convertPolyMesh(header, ctx_.records, mesh_, !ctx_.options.basicOutput)) {
        write(out, {});
        return;
    }
    writeMesh(out, scope, MeshLayout::TrianglePerLine);
}

void ObjectWriter::writeSurface(OutputFile& out, const Record& record, EntityScope scope, SurfaceConverter convert) {
    mesh_.clear();
    if (convert(record, ctx_.records, mesh_)) writeMesh(out, scope, MeshLayout::TrianglePerLine);
}

void ObjectWriter::writeInsert(OutputFile& out, const Record& record, EntityScope scope) {
    if (!blocks_.admits(record, ctx_.reporter)) return;
    std::string_view name = record.value(2);
    Surface surface = readSurface(record);
    std::string line;
    appendSurfaceLine(line, surface, 2, ctx_.options, scope);
    out.print(convertInsert(record, blocks_.identifier(name), line));
    ctx_.state.objectCount += 1;
    noteLayer(surface.layer, surface.colour, scope);
    if (ctx_.options.basicOutput) return;
    const BlockContent& block = blocks_.content(name);
    content_.extents.add(placedExtents(record, block.extents));
    content_.drawsSomething = content_.drawsSomething || block.drawsSomething;
    if (ctx_.options.newBlockFiles) blocks_.warnIfEmpty(record, ctx_.reporter);
}

void ObjectWriter::writeXDataObject(OutputFile& out, const Record& record, std::string_view list, EntityScope scope) {
    std::string_view layer = record.value(8);
    LocatedReporter reporter(ctx_.reporter, record.type(), record.place());
    EntityColour colour = ctx_.options.basicOutput ? EntityColour{} : readEntityColour(record);
    ConvertContext convert{ctx_.options, reporter, ctx_.state, scope, colour};
    std::string text = convertXDataObject(list, layer, convert);
    out.print(text);
    ctx_.state.objectCount += 1;
    if (text.empty()) return;
    noteLayer(layer, colour, scope);
    content_.drawsSomething = true;
    if (!ctx_.options.basicOutput) content_.extents.add(xdataExtents(record));
}

BlockContent ObjectWriter::takeContent() {
    BlockContent content = content_;
    content_ = {};
    return content;
}

} // namespace vellomar
