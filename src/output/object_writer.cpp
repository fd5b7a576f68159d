#include "output/object_writer.h"

#include "convert/face.h"
#include "convert/insert.h"
#include "convert/layer_surface.h"
#include "convert/poly_mesh.h"
#include "convert/xdata_object.h"
#include "dxf/record.h"
#include "foundation/located_reporter.h"
#include "foundation/output_file.h"
#include "foundation/short_text.h"
#include "output/block_declarations.h"
#include "output/layer_use.h"
#include "output/mesh2_text.h"
#include "output/mesh_text.h"
#include "output/output_context.h"

namespace vellomar {

void ObjectWriter::write(OutputFile& out, std::string_view text, std::string_view layer) {
    out.print(text);
    counted(text.empty() ? std::string_view() : layer);
}

void ObjectWriter::counted(std::string_view layer) {
    ctx_.state.objectCount += 1;
    layers_.noteUsed(layer);
}

ObjectWriter::KnownLayer& ObjectWriter::knownLayer(std::string_view layer) {
    // Faces on a handful of layers follow one another in any order: a slot chosen by the name's
    // length and last character mostly holds the layer already.
    const size_t slot = (layer.size() * 7 + (layer.empty() ? 0 : static_cast<unsigned char>(layer.back()))) % kRecent;
    Recent& recent = recent_[slot];
    if (recent.known && sameText(recent.name, layer)) return *recent.known;
    auto known = layersKnown_.find(layer);
    if (known == layersKnown_.end()) {
        // Drawings have a few dozen layers; the bound holds only against drawings made to grow it.
        if (layersKnown_.size() >= kKnownLayers) {
            layersKnown_.clear();
            recent_ = {};
        }
        KnownLayer fresh{layerSurfaceLine(layer, 1, ctx_.options)};
        known = layersKnown_.emplace(std::string(layer), std::move(fresh)).first;
    }
    recent_[slot] = {known->first, &known->second};
    return known->second;
}

void ObjectWriter::writeMesh(OutputFile& out, MeshLayout basicLayout) {
    const std::string& surface = surfaceLine(mesh_.layer);
    if (!ctx_.options.basicOutput) {
        text_.clear();
        appendMesh2Text(text_, mesh_, surface);
        write(out, text_, mesh_.layer);
        return;
    }
    size_t size = meshTextSize(mesh_, basicLayout, surface);
    if (text_.size() < size) text_.resize(size);
    writeMeshText(text_.data(), mesh_, basicLayout, surface);
    write(out, std::string_view(text_.data(), size), mesh_.layer);
}

void ObjectWriter::writeFace(OutputFile& out, const Record& record) {
    const bool basic = ctx_.options.basicOutput;
    if (!convert3DFace(record, mesh_)) {
        if (basic) write(out, {});
        else counted({});
        return;
    }
    ctx_.state.faceCount += 1;
    if (basic) {
        writeMesh(out, MeshLayout::VertexPerLine);
        return;
    }
    KnownLayer& known = knownLayer(mesh_.layer);
    faces_.add(out, mesh_, known.surface, known.gathered);
    ctx_.state.objectCount += 1;
    if (!known.noted) layers_.noteUsed(mesh_.layer);
    known.noted = true;
}

void ObjectWriter::writePolyMesh(OutputFile& out, const Record& header) {
    // The mesh goes into the file as it is read; the header is gone by then.
    const std::string layer(header.value(8));
    const std::string surface = surfaceLine(layer);
    bool converted;
    if (ctx_.options.basicOutput) {
        MeshGridText grid(out, surface);
        converted = convertPolyMesh(header, ctx_.records, grid);
    } else {
        Mesh2GridText grid(out, surface);
        converted = convertPolyMesh(header, ctx_.records, grid);
    }
    out.print({});
    counted(converted ? std::string_view(layer) : std::string_view());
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

void ObjectWriter::finish(OutputFile& out) { faces_.writeAll(out); }

} // namespace vellomar
