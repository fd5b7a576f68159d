#include "output/object_writer.h"

#include "foundation/indent.h"
#include "foundation/output_file.h"
#include "foundation/short_text.h"
#include "foundation/text_sink.h"
#include "output/insert_text.h"
#include "output/layer_surface.h"
#include "output/layer_use.h"
#include "output/mesh2_text.h"
#include "output/output_context.h"
#include "output/wire_text.h"

namespace vellomar {

namespace {

} // namespace

ObjectWriter::ObjectWriter(OutputContext& ctx, BlockDeclarations& blocks, LayerUse& layers)
    : ctx_(ctx), blocks_(blocks), layers_(layers), faces_(FaceGatherer::kLimits, ctx.options.creaseAngle) {}

// An empty text still counts as an object, as for a basic-output face without triangles. Layer "0"
// is noted under the empty name.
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

// The flag lives in the cache entry, so after the cache is emptied the same layer can be noted
// again.
void ObjectWriter::noteOnce(KnownSurface& known, const Surface& surface) {
    if (known.noted) return;
    noteLayer(surface.layer, surface.colour, known.scope);
    known.noted = true;
}

ObjectWriter::KnownLayer& ObjectWriter::knownLayer(std::string_view layer) {
    // Faces on a handful of layers follow one another in any order: a slot chosen by the name's
    // length and last character mostly holds the layer already.
    const size_t slot = (layer.size() * 7 + (layer.empty() ? 0 : static_cast<unsigned char>(layer.back()))) % kRecent;
    Recent& recent = recent_[slot];
    // The name has to be compared because layers can share a slot: "WALLS" and "DOORS" both give
    // (5 * 7 + 83) % 64 = 54.
    if (recent.known && sameText(recent.name, layer)) return *recent.known;
    auto known = layersKnown_.find(layer);
    if (known == layersKnown_.end()) {
        // Drawings have a few dozen layers; the bound holds only against drawings made to grow it.
        if (layersKnown_.size() >= kKnownLayers) {
            // The recent slots point into the map's entries, so they must be emptied with it.
            // References returned earlier by knownLayer and knownSurface end here too.
            layersKnown_.clear();
            recent_ = {};
        }
        known = layersKnown_.emplace(std::string(layer), KnownLayer{}).first;
    }
    recent_[slot] = {known->first, &known->second};
    return known->second;
}

// The reference points into the layer's vector: adding another surface to the same layer may move
// it, so it should not be held across a further lookup.
ObjectWriter::KnownSurface& ObjectWriter::knownSurface(const Surface& surface, EntityScope scope) {
    KnownLayer& layer = knownLayer(surface.layer);
    for (KnownSurface& known : layer.surfaces)
        if (known.colour == surface.colour && known.scope == scope) return known;
    KnownSurface fresh{surface.colour, scope, {}};
    appendSurfaceLine(fresh.line, surface, 1, ctx_.options, scope);
    layer.surfaces.push_back(std::move(fresh));
    return layer.surfaces.back();
}

void ObjectWriter::writeOwnMesh(OutputFile& out, const MeshModel& mesh, EntityScope scope, MeshLayout basicLayout) {
    KnownSurface& known = knownSurface(mesh.surface, scope);
    if (!ctx_.options.basicOutput) {
        listFaceTextures(mesh, known.line, scope);
        text_.clear();
        appendMesh2Text(text_, mesh, known.line, faceTextures_, triangleTextures_);
        out.print(text_);
        // What is drawn: the corners of triangles, not the points no triangle uses.
        for (const MeshModel::Triangle& t : mesh.triangles())
            for (uint32_t corner : {t.a, t.b, t.c}) content_.extents.add(mesh.point(corner));
    } else {
        size_t size = meshTextSize(mesh, basicLayout, known.line);
        if (text_.size() < size) text_.resize(size);
        writeMeshText(text_.data(), mesh, basicLayout, known.line);
        out.print(std::string_view(text_.data(), size));
    }
    ctx_.state.objectCount += 1;
    noteOnce(known, mesh.surface);
    content_.drawsSomething = true;
}

// A mesh whose faces have surfaces of their own (MeshModel::faceSurfaces): the texture list of the
// mesh's own texture and theirs, and each triangle's texture in it. A list holds textures only: a
// mesh without one of its own (glass, or inheriting in a block) keeps its faces in its surface,
// and a face of glass takes the mesh's.
void ObjectWriter::listFaceTextures(const MeshModel& mesh, std::string_view ownLine, EntityScope scope) {
    faceTextures_.clear();
    triangleTextures_.clear();
    if (mesh.faceSurfaces().empty()) return;
    auto texture = [](std::string line) {
        const size_t first = line.find_first_not_of(' ');
        line.erase(0, first == std::string::npos ? line.size() : first);
        while (!line.empty() && line.back() == '\n') line.pop_back();
        return line.starts_with("texture {") ? line : std::string();
    };
    faceTextures_.push_back(texture(std::string(ownLine)));
    if (faceTextures_.front().empty()) {
        faceTextures_.clear();
        return;
    }
    std::vector<uint32_t> listed;
    for (const Surface& surface : mesh.faceSurfaces()) {
        std::string line;
        appendSurfaceLine(line, surface, 0, ctx_.options, scope);
        line = texture(line);
        listed.push_back(line.empty() ? 0 : static_cast<uint32_t>(faceTextures_.size()));
        if (!line.empty()) faceTextures_.push_back(line);
        noteLayer(surface.layer, surface.colour, scope);
    }
    for (size_t t = 0; t < mesh.triangles().size(); ++t) {
        const uint32_t surface = mesh.triangleSurface(t);
        triangleTextures_.push_back(surface == MeshModel::kOwnSurface ? 0 : listed[surface]);
    }
}

void ObjectWriter::writeMesh(OutputFile& out, const MeshModel& mesh, EntityScope scope) {
    writeOwnMesh(out, mesh, scope, MeshLayout::TrianglePerLine);
}

void ObjectWriter::writeFaceWithoutArea(OutputFile& out) {
    // The basic output gives a face without triangles an empty line; the full output nothing.
    if (ctx_.options.basicOutput) write(out, {});
    else ctx_.state.objectCount += 1;
}

void ObjectWriter::writeFace(OutputFile& out, const MeshModel& face, EntityScope scope) {
    ctx_.state.faceCount += 1;
    if (ctx_.options.basicOutput) {
        writeOwnMesh(out, face, scope, MeshLayout::VertexPerLine);
        return;
    }
    KnownSurface& known = knownSurface(face.surface, scope);
    faces_.add(out, face, known.line, known.gathered);
    ctx_.state.objectCount += 1;
    noteOnce(known, face.surface);
    content_.extents.addAll([&face](size_t i) -> const Vec3& { return face.point(i); }, face.vertexCount());
    content_.drawsSomething = true;
}

GridSink& ObjectWriter::beginPolyMesh(OutputFile& out, const Surface& surface, EntityScope scope) {
    gridSurface_ = surface;
    gridScope_ = scope;
    // A copy: the line stays while the mesh is written, whatever surfaces are met meanwhile.
    gridLine_ = knownSurface(surface, scope).line;
    if (ctx_.options.basicOutput) return grid_.emplace<MeshGridText>(out, gridLine_);
    return grid_.emplace<Mesh2GridText>(out, gridLine_, &content_.extents);
}

void ObjectWriter::endPolyMesh(OutputFile& out, bool converted) {
    grid_.emplace<std::monostate>();
    out.print({});
    ctx_.state.objectCount += 1;
    if (!converted) return;
    noteOnce(knownSurface(gridSurface_, gridScope_), gridSurface_);
    content_.drawsSomething = true;
}

void ObjectWriter::writeWire(OutputFile& out, const Outline& outline, EntityScope scope) {
    KnownSurface& known = knownSurface(outline.surface, scope);
    text_.clear();
    if (!appendWireText(text_, outline, known.line)) return;
    out.print(text_);
    ctx_.state.wireCount += 1;
    noteOnce(known, outline.surface);
    for (const Vec3& point : outline.points) content_.wireExtents.add(point);
}

bool ObjectWriter::admitsInsert(std::string_view block, const InputPlace& place) {
    return blocks_.admits(block, place, ctx_.reporter);
}

void ObjectWriter::writeInsert(OutputFile& out, const BlockReference& reference, const InputPlace& place,
                               EntityScope scope) {
    const Surface& surface = reference.surface;
    std::string line;
    appendSurfaceLine(line, surface, 2, ctx_.options, scope);
    out.print(convertInsert(reference, blocks_.identifier(reference.block), line));
    ctx_.state.objectCount += 1;
    noteLayer(surface.layer, surface.colour, scope);
    if (ctx_.options.basicOutput) return;
    const BlockContent& block = blocks_.content(reference.block);
    content_.extents.add(placedExtents(reference, block.extents));
    content_.wireExtents.add(placedExtents(reference, block.wireExtents));
    content_.drawsSomething = content_.drawsSomething || block.drawsSomething;
    if (ctx_.options.newBlockFiles) blocks_.warnIfEmpty(reference.block, place, ctx_.reporter);
}

// The object's text goes into the file as it is built: a group can hold more than memory should.
ObjectSink& ObjectWriter::beginXDataObject(OutputFile& out, std::string_view layer, const EntityColour& colour,
                                            EntityScope scope) {
    objectLayer_ = layer;
    objectColour_ = colour;
    objectScope_ = scope;
    objectText_.clear();
    TextSink& sink = objectSink_.emplace(out);
    return object_.emplace(objectText_, ctx_.state.indentLevel, layer, colour, scope, ctx_.options, &sink);
}

bool ObjectWriter::endXDataObject(OutputFile& out) {
    objectSink_->finish(objectText_);
    const bool drew = objectSink_->written() != 0;
    object_.reset();
    objectSink_.reset();
    out.print("");
    ctx_.state.objectCount += 1;
    if (!drew) return false;
    noteLayer(objectLayer_, objectColour_, objectScope_);
    content_.drawsSomething = true;
    return true;
}

void ObjectWriter::addDrawn(const Extents& extents) { content_.extents.add(extents); }

std::vector<std::string> ObjectWriter::faceTextures(const Surface& surface, EntityScope scope, const BodyMesh& mesh) {
    std::vector<std::string> textures;
    if (mesh.colours.empty()) return textures;
    auto textureOf = [&](const EntityColour& colour, EntityScope in) {
        std::string line;
        appendSurfaceLine(line, surface.layer, colour, 0, ctx_.options, in);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    };
    // The faces without a colour of their own keep the entity's; one that inherits its texture
    // from a block reference takes its layer's here, as a texture list holds textures only.
    std::string own = textureOf(surface.colour, scope);
    if (!own.starts_with("texture")) own = textureOf({}, EntityScope::Drawing);
    if (!own.starts_with("texture")) return textures; // glass stays glass
    textures.push_back(own);
    for (const AcisColour& colour : mesh.colours) {
        EntityColour face{colour.trueColour ? EntityColour::Kind::True : EntityColour::Kind::Index, colour.value};
        textures.push_back(textureOf(face, EntityScope::Drawing));
    }
    noteLayer(surface.layer, {}, EntityScope::Drawing);
    return textures;
}

void ObjectWriter::writeBody(OutputFile& out, const MeshModel& mesh, const BodyMesh& body, EntityScope scope) {
    const Surface& surface = mesh.surface;
    KnownSurface& known = knownSurface(surface, scope);
    // A solid's inside, for POV-Ray's inside test, CSG and photons.
    const std::string line = body.closed ? indent(1) + "inside_vector <0, 1, 0>\n" + known.line : known.line;
    const std::vector<std::string> textures = faceTextures(surface, scope, body);
    triangleTextures_.clear();
    if (!textures.empty())
        for (int colour : body.triangleColours) triangleTextures_.push_back(static_cast<uint32_t>(colour + 1));
    text_.clear();
    appendMesh2Text(text_, mesh, line, textures, triangleTextures_);
    out.print(text_);
    ctx_.state.objectCount += 1;
    noteOnce(known, surface);
    content_.extents.addAll([&mesh](size_t i) -> const Vec3& { return mesh.point(i); }, mesh.vertexCount());
    content_.drawsSomething = true;
}

ObjectWriter::Checkpoint ObjectWriter::checkpoint(const OutputFile& out) const {
    return {out.size(), ctx_.state.objectCount, ctx_.state.faceCount, ctx_.state.wireCount, content_};
}

void ObjectWriter::rollBack(OutputFile& out, const Checkpoint& checkpoint) {
    out.truncate(checkpoint.fileSize);
    ctx_.state.objectCount = checkpoint.objectCount;
    ctx_.state.faceCount = checkpoint.faceCount;
    ctx_.state.wireCount = checkpoint.wireCount;
    content_ = checkpoint.content;
}

void ObjectWriter::finish(OutputFile& out) { faces_.writeAll(out); }

BlockContent ObjectWriter::takeContent() {
    // Copied before the reset, so that the next call covers only objects written after this one.
    BlockContent content = content_;
    content_ = {};
    return content;
}

} // namespace vellomar
