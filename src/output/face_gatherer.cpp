/*
 * Collects small faces as ready-made mesh2 text per surface and writes them out as large objects.
 * add() drops triangles with equal corners, renumbers the remaining corners into the surface's
 * mesh and appends their text to chunks of a shared pool; write() frames the two lists with their
 * counts and gives the chunks back. A mesh at its triangle bound is written alone, while a spent
 * budget writes them all. Gathered text otherwise stays in memory, so a file must end with
 * writeAll().
 */
#include "output/face_gatherer.h"

#include "convert/mesh_normals.h"
#include "foundation/output_file.h"
#include "foundation/short_text.h"
#include "output/mesh2_text.h"

#include <algorithm>
#include <bit>

namespace vellomar {
namespace {

bool same(const MeshModel::Point& p, const MeshModel::Point& q) { return p[0] == q[0] && p[1] == q[1] && p[2] == q[2]; }

bool hasEqualCorners(const MeshModel& face, const MeshModel::Triangle& t) {
    const MeshModel::Point &a = face.point(t.a), &b = face.point(t.b), &c = face.point(t.c);
    return same(a, b) || same(b, c) || same(a, c);
}

} // namespace

// The default budget of 32 MiB gives 2048 chunks of 16 KiB, or 1365 when shading smooth. Two is
// the least, since a mesh fills a vertex chunk and a face chunk at the same time.
FaceGatherer::FaceGatherer(Limits limits, double creaseAngle)
    : limits_(limits), creaseAngle_(creaseAngle),
      // Shaded smooth, a third of the budget holds the points and triangles, the rest the text.
      maxChunks_(std::max<size_t>(2, (creaseAngle > 0 ? limits.budget / 3 * 2 : limits.budget) / kChunkSize)) {}

FaceGatherer::~FaceGatherer() = default;

FaceGatherer::Gathered& FaceGatherer::findGathered(std::string_view surfaceLine, size_t& hint) {
    auto found = bySurface_.find(surfaceLine);
    if (found != bySurface_.end()) {
        hint = found->second;
    } else {
        hint = meshes_.size();
        // Growing the vector may move the meshes, so references obtained earlier must not be used
        // after this.
        meshes_.push_back(Gathered{std::string(surfaceLine), {}, {}, {}});
        bySurface_.emplace(std::string(surfaceLine), hint);
    }
    return meshes_[hint];
}

// Takes a returned chunk before allocating another. The bytes wanted are not looked at, so one
// face's items must fit an empty chunk: with 16 corners, kMesh2ItemRoom may be at most 1024.
bool FaceGatherer::addChunk(ChunkList& list) {
    uint32_t chunk;
    if (!free_.empty()) {
        chunk = free_.back();
        free_.pop_back();
    } else if (pool_.size() < maxChunks_) {
        chunk = static_cast<uint32_t>(pool_.size());
        pool_.push_back(std::make_unique_for_overwrite<char[]>(kChunkSize));
    } else {
        return false;
    }
    list.pieces.push_back({chunk, 0});
    return true;
}

void FaceGatherer::setEnd(ChunkList& list, const char* end) {
    list.pieces.back().used = static_cast<uint32_t>(end - pool_[list.pieces.back().chunk].get());
}

void FaceGatherer::add(OutputFile& out, const MeshModel& face, std::string_view surfaceLine, size_t& hint) {
    const std::vector<MeshModel::Triangle>& triangles = face.triangles();
    if (face.vertexCount() > kMaxCorners || triangles.size() > kMaxCorners) {
        alone_.clear();
        appendMesh2Text(alone_, face, surfaceLine);
        out.print(alone_);
        return;
    }
    // Which triangles are kept and which corners they use, as bits.
    unsigned kept = 0, used = 0;
    size_t triangleCount = 0;
    for (size_t i = 0; i < triangles.size(); ++i) {
        const MeshModel::Triangle& t = triangles[i];
        if (hasEqualCorners(face, t)) continue;
        kept |= 1u << i;
        used |= 1u << t.a | 1u << t.b | 1u << t.c;
        ++triangleCount;
    }
    if (kept == 0) return;
    size_t vertexCount = 0;
    for (unsigned bits = used; bits != 0; bits &= bits - 1) ++vertexCount;

    const bool shaped = creaseAngle_ > 0;
    const size_t shapeBytes = shaped ? vertexCount * sizeof(MeshModel::Point) + triangleCount * sizeof(MeshModel::Triangle) : 0;
    Gathered* mesh = &gatheredFor(surfaceLine, hint);
    // With 99,999 triangles held, 2 more would pass the default bound of 100,000, so the gathered
    // mesh goes out first. Its entry stays in meshes_, which keeps the pointer valid.
    if (mesh->faces.items + triangleCount > limits_.triangles) write(out, *mesh);
    if (shapeBytes_ + shapeBytes > limits_.budget / 3 || !makeRoom(mesh->vertices, vertexCount * kMesh2ItemRoom) ||
        !makeRoom(mesh->faces, triangleCount * kMesh2ItemRoom)) {
        writeAll(out);
        // writeAll() has cleared meshes_, so the old pointer dangles; this lookup makes a new
        // entry and refreshes the hint.
        mesh = &gatheredFor(surfaceLine, hint);
        makeRoom(mesh->vertices, vertexCount * kMesh2ItemRoom);
        makeRoom(mesh->faces, triangleCount * kMesh2ItemRoom);
    }

    uint32_t index[kMaxCorners]; // of the corners in their mesh
    char* at = end(mesh->vertices);
    for (unsigned bits = used; bits != 0; bits &= bits - 1) {
        const auto v = static_cast<size_t>(std::countr_zero(bits));
        // Numbering goes on from the mesh's count: with 4 vertices held, a face using corners 0, 1
        // and 3 gets 4, 5 and 6. index[2] then stays unset, but no kept triangle refers to it.
        index[v] = static_cast<uint32_t>(mesh->vertices.items);
        at = putMesh2Separator(at, mesh->vertices.items++);
        at = putMesh2PaddedVertex(at, face.coordinate(v, 0), face.coordinate(v, 1), face.coordinate(v, 2));
        if (shaped) mesh->shape.addPoint(face.point(v));
    }
    setEnd(mesh->vertices, at);
    at = end(mesh->faces);
    for (unsigned bits = kept; bits != 0; bits &= bits - 1) {
        const MeshModel::Triangle& t = triangles[static_cast<size_t>(std::countr_zero(bits))];
        at = putMesh2Separator(at, mesh->faces.items++);
        at = putMesh2Face(at, index[t.a], index[t.b], index[t.c]);
        if (shaped) mesh->shape.addTriangle(index[t.a], index[t.b], index[t.c]);
    }
    setEnd(mesh->faces, at);
    shapeBytes_ += shapeBytes;
}

void FaceGatherer::writeList(OutputFile& out, ChunkList& list) {
    for (const ChunkList::Piece& piece : list.pieces) {
        out.write(std::string_view(pool_[piece.chunk].get(), piece.used));
        free_.push_back(piece.chunk);
    }
    list.pieces.clear();
    list.items = 0;
}

void FaceGatherer::write(OutputFile& out, Gathered& mesh) {
    if (mesh.faces.items == 0) return;
    addSmoothNormals(mesh.shape, creaseAngle_);
    const bool normals = mesh.shape.hasNormals();
    // The count must be read before writeList(), which sets it back to 0.
    out.write(mesh2Opening(mesh.vertices.items));
    writeList(out, mesh.vertices);
    if (normals) {
        alone_.clear();
        appendMesh2Normals(alone_, mesh.shape);
        out.write(alone_);
    }
    out.write(mesh2FacesOpening(mesh.faces.items));
    writeList(out, mesh.faces);
    if (normals) {
        alone_.clear();
        appendMesh2NormalIndices(alone_, mesh.shape);
        out.write(alone_);
    }
    out.print(mesh2Closing(mesh.surface));
    // Clamped because the sum is unsigned: below 0 it would wrap to a huge value and trip the
    // budget test in add().
    shapeBytes_ -= std::min(shapeBytes_, mesh.shape.vertexCount() * sizeof(MeshModel::Point) +
                                             mesh.shape.triangles().size() * sizeof(MeshModel::Triangle));
    mesh.shape = MeshModel(); // its room too: the next mesh of this surface may be far smaller
}

void FaceGatherer::writeAll(OutputFile& out) {
    for (Gathered& mesh : meshes_) write(out, mesh);
    meshes_.clear();
    bySurface_.clear();
}

} // namespace vellomar
