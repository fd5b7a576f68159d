#pragma once

#include "output/grid_text.h"
#include "foundation/short_text.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vellomar {
class MeshModel;
class OutputFile;

// POV-Ray "mesh2" text: each vertex once, then the triangles as indices into the vertices, which
// POV-Ray parses in time linear in the mesh (a "mesh" of many triangles takes quadratic time):
//
//   mesh2 {
//        vertex_vectors {
//             4,
//             <x,z,y>,<x,z,y>,<x,z,y>,<x,z,y>
//        }
//        face_indices {
//             2,
//             <0,1,2>,<1,2,3>
//        }
//        texture { WALL }
//   }
//
// A mesh shaded smooth has "normal_vectors" after the vertices and "normal_indices" after the
// faces. Corners are written x, z, y (the drawing is Z-up, POV-Ray Y-up); the lists hold four
// items to a line; the statement ends with "}" and no line end. The pieces below build it for the writers
// that gather or stream a mesh; each writes at `at`, which has room for it, and returns the end.

// Room enough for any one vertex or face with the separator before it, and for the characters a
// fixed-size move writes beyond it.
inline constexpr size_t kMesh2ItemRoom = 128;

// A list's keyword and count up to its first item ("     face_indices {\n          2,\n          "),
// and from its last item to its end.
std::string mesh2ListOpening(std::string_view keyword, size_t count);
std::string mesh2ListClosing();
// From "mesh2 {" to the first vertex, and from the last vertex to the first face.
std::string mesh2Opening(size_t vertexCount);
std::string mesh2FacesOpening(size_t faceCount);
// From the last face to the end: the surface line given (or empty), then "}".
std::string mesh2Closing(std::string_view surfaceLine);
// A vertex index counted up in decimal text: the indices of a face list mostly follow one
// another, and counting saves dividing each one into its digits. Small enough to copy freely.
class IndexText {
public:
    IndexText() = default; // no value yet: one is given by reset() or by copying
    explicit IndexText(uint64_t index) { reset(index); }
    void reset(uint64_t index); // below 10^16
    void increment() {
        size_t at = kRoom;
        while (at > begin_ && digits_[at - 1] == '9') digits_[--at] = '0';
        if (at == begin_) digits_[--begin_] = '1';
        else ++digits_[at - 1];
    }
    std::string_view view() const {
        const size_t size = kRoom - static_cast<size_t>(begin_);
        return {digits_ + begin_, size <= kRoom ? size : 0}; // bounds it for the compiler's sake
    }

private:
    static constexpr uint8_t kRoom = 16;
    char digits_[kRoom];
    uint8_t begin_; // where the digits begin: they end at the end of the room
};

// The separator before item `index` (from 0) of a list: nothing, a comma, or a comma and a new line.
inline char* putMesh2Separator(char* at, size_t index) {
    constexpr size_t kItemsPerLine = 4;
    constexpr std::string_view kLineBreak = ",\n          "; // a new line at level 2
    if (index % kItemsPerLine != 0) {
        *at = ',';
        return at + 1;
    }
    if (index == 0) return at;
    std::memcpy(at, kLineBreak.data(), kLineBreak.size());
    return at + kLineBreak.size();
}

// "<a,b,c>", each item written by `put`.
template <typename Item, char* (*put)(char*, Item)>
inline char* putMesh2Triple(char* at, Item a, Item b, Item c) {
    *at++ = '<';
    at = put(at, a);
    *at++ = ',';
    at = put(at, b);
    *at++ = ',';
    at = put(at, c);
    *at++ = '>';
    return at;
}

// A vertex, written x, z, y.
inline char* putMesh2Vertex(char* at, std::string_view x, std::string_view y, std::string_view z) {
    return putMesh2Triple<std::string_view, putText>(at, x, z, y);
}

// The same for coordinates from which 16 characters can be read (MeshModel's), at room for 16
// more than the vertex.
inline char* putMesh2PaddedVertex(char* at, std::string_view x, std::string_view y, std::string_view z) {
    return putMesh2Triple<std::string_view, putPadded>(at, x, z, y);
}

// An index in decimal, at room for 8 characters more than it: the digits of an index below 10^8
// are worked out in one word (the indices of a face list, in sequence, defeat branch guesses).
inline char* putMesh2Index(char* at, uint32_t index) {
    if (index >= 100000000) {
        IndexText text(index);
        return putText(at, text.view());
    }
    // Four digits in each half, then two in each quarter, then one in each byte, the first
    // digit in the lowest byte.
    const uint64_t halves = index / 10000 | uint64_t{index % 10000} << 32;
    const uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007FULL;
    const uint64_t quarters = hundreds | (halves - hundreds * 100) << 16;
    const uint64_t tens = (quarters * 103 >> 10) & 0x000F000F000F000FULL;
    const uint64_t digits = tens | (quarters - tens * 10) << 8;
    const int leading = index == 0 ? 7 : std::countr_zero(digits) / 8; // zero digits before the first
    const uint64_t text = (digits + 0x3030303030303030ULL) >> (8 * leading);
    std::memcpy(at, &text, 8);
    return at + 8 - leading;
}

inline char* putMesh2Face(char* at, uint32_t a, uint32_t b, uint32_t c) {
    return putMesh2Triple<uint32_t, putMesh2Index>(at, a, b, c);
}

// A face by its corners' indices as text.
inline char* putMesh2Face(char* at, std::string_view a, std::string_view b, std::string_view c) {
    return putMesh2Triple<std::string_view, putText>(at, a, b, c);
}

// A mesh's normals (MeshModel::hasNormals), from the end of the vertices to the first face: the
// list "normal_vectors", each x, z, y to four places. And from the last face on: the list
// "normal_indices", the normals of each triangle's corners.
void appendMesh2Normals(std::string& out, const MeshModel& mesh);
void appendMesh2NormalIndices(std::string& out, const MeshModel& mesh);

// The whole statement for a mesh of at least one triangle: its vertices in their order, its
// normals when it has them, its triangles in their order, and then the normals' indices.
// With `textureList`, the statement holds it before the faces, and each face names its texture by
// its index there (`triangleTextures`, one for each triangle).
void appendMesh2Text(std::string& out, const MeshModel& mesh, std::string_view surfaceLine,
                     std::span<const std::string> textureList = {}, std::span<const uint32_t> triangleTextures = {});

// A polygon mesh's "mesh2" statement written into `out` while the mesh is read: the vertices as
// they arrive, then the faces of the grid's cells (two per cell, as the converter numbers them).
// A mesh without triangles is taken back out of the file.
class Mesh2GridText : public GridText {
public:
    Mesh2GridText(OutputFile& out, std::string_view surfaceLine, Extents* extents = nullptr)
        : GridText(out, surfaceLine, extents) {}

    void beginGrid(const GridShape& grid) override;
    void addVertex(const Point3& point, std::string_view x, std::string_view y, std::string_view z) override;
    void endGrid(bool hasTriangles) override;

private:
    void writeFaces();
    void writeClosingFaces(size_t& index);
    void writeBuffered();

    GridShape grid_;
    size_t count_ = 0;
    std::string buffer_; // a raw buffer: its size is its room, used_ the part in use
    size_t used_ = 0;
};

} // namespace vellomar
