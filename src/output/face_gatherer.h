#pragma once

#include "convert/mesh_model.h"
#include "foundation/short_text.h"
#include "foundation/text_hash.h"
#include "output/mesh2_text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {
class OutputFile;

// Gathers the faces of one output file into "mesh2" objects, one per surface line (a layer's
// surface, or a layer's with a colour), so that POV-Ray gets a few large objects instead of one
// per face: it parses a million small objects slowly and in gigabytes. A surface's mesh is written
// when it reaches the triangle bound, and every mesh held when their text fills the budget, so
// the converter's memory stays bounded however many faces and surfaces a drawing has. The text
// is kept in fixed chunks taken from one pool, which the budget bounds. With a crease angle the
// faces' points and triangles are kept too, in a third of the budget, and each mesh is shaded
// smooth across its faces (mesh_normals.h) when it is written.
class FaceGatherer {
public:
    struct Limits {
        size_t triangles; // at most this many triangles in one mesh2 object
        size_t budget;    // bytes of text held, for all surfaces together
    };
    // Bounds measured with POV-Ray 3.7 (see the README's speed section).
    static constexpr Limits kLimits{100000, size_t{32} << 20};

    explicit FaceGatherer(Limits limits = kLimits, double creaseAngle = 0);
    ~FaceGatherer();

    // The face's triangles but those with two equal corners (a DXF triangle's second one), into
    // the mesh of its surface; a face without such a triangle adds nothing. `hint` is where the
    // caller last saw this surface (any value at first); it saves looking the surface up. A face
    // has a handful of corners: one of more than kMaxCorners is written as a mesh of its own.
    void add(OutputFile& out, const MeshModel& face, std::string_view surfaceLine, size_t& hint);
    // Writes every mesh held; the end of a file.
    void writeAll(OutputFile& out);

    static constexpr size_t kMaxCorners = 16;

private:
    static constexpr size_t kChunkSize = size_t{1} << 14;

    // Text in chunks of the pool, the last one being filled.
    struct ChunkList {
        struct Piece {
            uint32_t chunk;
            uint32_t used; // bytes
        };
        std::vector<Piece> pieces;
        size_t items = 0;
    };
    struct Gathered {
        std::string surface;
        ChunkList vertices;
        ChunkList faces;
        MeshModel shape; // the points and triangles, without their text, when shaded smooth
    };

    Gathered& gatheredFor(std::string_view surfaceLine, size_t& hint) {
        if (hint < meshes_.size() && sameText(meshes_[hint].surface, surfaceLine)) return meshes_[hint];
        return findGathered(surfaceLine, hint);
    }
    Gathered& findGathered(std::string_view surfaceLine, size_t& hint);
    // Room for `bytes` more at the end of the list; false when the pool is spent.
    bool makeRoom(ChunkList& list, size_t bytes) {
        return (!list.pieces.empty() && list.pieces.back().used + bytes <= kChunkSize) || addChunk(list);
    }
    bool addChunk(ChunkList& list);
    char* end(ChunkList& list) { return pool_[list.pieces.back().chunk].get() + list.pieces.back().used; }
    void setEnd(ChunkList& list, const char* end);
    void write(OutputFile& out, Gathered& mesh);
    void writeList(OutputFile& out, ChunkList& list);

    Limits limits_;
    double creaseAngle_;
    size_t shapeBytes_ = 0; // held in the meshes' shapes
    size_t maxChunks_;
    std::vector<std::unique_ptr<char[]>> pool_;
    std::vector<uint32_t> free_;
    std::vector<Gathered> meshes_;
    TextMap<size_t> bySurface_;
    std::string alone_; // the text of a face written as a mesh of its own, and of normals
};

} // namespace vellomar
