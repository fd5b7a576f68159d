/*
 * Builds "mesh2" statements in two ways: appendMesh2Text from a finished MeshModel into a string,
 * and Mesh2GridText from a grid whose vertices arrive one by one, through a buffer into the output
 * file. Both use the same opening, separator and closing pieces, so their lists are laid out
 * alike. Each list states its count before its items, so the counts must be known in advance and
 * match what follows. For a grid the calls run beginGrid, addVertex for each vertex, endGrid; the
 * faces need only the grid's shape.
 */
#include "output/mesh2_text.h"

#include "convert/mesh_model.h"
#include "foundation/indent.h"
#include "foundation/output_file.h"
#include "foundation/short_text.h"

#include <cmath>
#include <cstring>

namespace vellomar {
namespace {

// Has to hold at least two items of kMesh2ItemRoom, since the face writers check for that much
// after a flush.
constexpr size_t kBufferRoom = size_t{1} << 16;

} // namespace

// Built with +=: GCC 12 warns falsely (-Wrestrict) about "text" + std::string temporaries.
std::string mesh2ListOpening(std::string_view keyword, size_t count) {
    std::string text;
    appendIndent(text, 1);
    text += keyword;
    text += " {\n";
    appendIndent(text, 2);
    text += std::to_string(count);
    text += ",\n";
    appendIndent(text, 2);
    return text;
}

std::string mesh2ListClosing() {
    std::string text = "\n";
    appendIndent(text, 1);
    text += "}\n";
    return text;
}

namespace {

// A normal's component to four places, which shading cannot tell from more.
char* putNormalComponent(char* at, double value) {
    // Rounded to a whole number of ten-thousandths, so the rest is integer work: 0.70711 becomes
    // 7071. A tiny negative such as -0.00004 rounds to 0 and is written "0", without a sign.
    long n = std::lround(value * 1e4);
    if (n == 0) {
        *at++ = '0';
        return at;
    }
    if (n < 0) {
        *at++ = '-';
        n = -n;
    }
    // Anything that rounds to 1 or more is written as 1; the sign is already out, so -1.0 gives
    // "-1".
    if (n >= 10000) {
        *at++ = '1';
        return at;
    }
    // Four digits with leading zeros kept and trailing ones dropped: 0.05 is 500, digits "0500",
    // written "0.05". The search for the last digit ends because n is not 0 here.
    char digits[4];
    for (int i = 3; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
    int last = 3;
    while (digits[last] == '0') --last;
    *at++ = '0';
    *at++ = '.';
    for (int i = 0; i <= last; ++i) *at++ = digits[i];
    return at;
}

// Triangles as "<a,b,c>" items of a list.
void appendMesh2Indices(std::string& out, const std::vector<MeshModel::Triangle>& triangles) {
    char item[kMesh2ItemRoom];
    size_t index = 0;
    for (const MeshModel::Triangle& t : triangles) {
        char* at = putMesh2Separator(item, index++);
        at = putMesh2Face(at, t.a, t.b, t.c);
        out.append(item, at);
    }
}

} // namespace

std::string mesh2Opening(size_t vertexCount) {
    std::string text = "mesh2 {\n";
    return text += mesh2ListOpening("vertex_vectors", vertexCount);
}

std::string mesh2FacesOpening(size_t faceCount) {
    return mesh2ListClosing() += mesh2ListOpening("face_indices", faceCount);
}

std::string mesh2Closing(std::string_view surfaceLine) { return (mesh2ListClosing() += surfaceLine) += "}"; }

// Fills the digits from the right end of the room, so that increment() can grow the number to the
// left. The loop body runs before its test, which gives 0 its one digit.
void IndexText::reset(uint64_t index) {
    begin_ = kRoom;
    do {
        digits_[--begin_] = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index > 0);
}

void appendMesh2Normals(std::string& out, const MeshModel& mesh) {
    char item[kMesh2ItemRoom];
    out += mesh2ListClosing() += mesh2ListOpening("normal_vectors", mesh.normals().size());
    for (size_t n = 0; n < mesh.normals().size(); ++n) {
        const MeshModel::Point& normal = mesh.normals()[n];
        char* at = putMesh2Separator(item, n);
        // The swap to x, z, y is made here, by the order of the arguments: putMesh2Triple writes
        // them as they come, unlike putMesh2Vertex, which swaps by itself.
        at = putMesh2Triple<double, putNormalComponent>(at, normal[0], normal[2], normal[1]);
        out.append(item, at);
    }
}

void appendMesh2NormalIndices(std::string& out, const MeshModel& mesh) {
    out += mesh2ListClosing() += mesh2ListOpening("normal_indices", mesh.normalTriangles().size());
    appendMesh2Indices(out, mesh.normalTriangles());
}

void appendMesh2Text(std::string& out, const MeshModel& mesh, std::string_view surfaceLine,
                     std::span<const std::string> textureList, std::span<const uint32_t> triangleTextures) {
    char item[kMesh2ItemRoom];
    out += mesh2Opening(mesh.vertexCount());
    for (size_t v = 0; v < mesh.vertexCount(); ++v) {
        char* at = putMesh2Separator(item, v);
        at = putMesh2Vertex(at, mesh.coordinate(v, 0), mesh.coordinate(v, 1), mesh.coordinate(v, 2));
        out.append(item, at);
    }
    const bool normals = mesh.hasNormals();
    if (normals) appendMesh2Normals(out, mesh);
    // Without exactly one texture index for each triangle, both the list and the indices are left
    // out, and the faces are written plain.
    const bool textured = !textureList.empty() && triangleTextures.size() == mesh.triangles().size();
    if (textured) {
        out += mesh2ListClosing() += mesh2ListOpening("texture_list", textureList.size());
        for (size_t i = 0; i < textureList.size(); ++i) {
            if (i > 0) {
                out += ",\n";
                appendIndent(out, 2);
            }
            out += textureList[i];
        }
    }
    out += mesh2FacesOpening(mesh.triangles().size());
    if (textured) {
        for (size_t i = 0; i < mesh.triangles().size(); ++i) {
            const MeshModel::Triangle& t = mesh.triangles()[i];
            char* at = putMesh2Separator(item, i);
            // The texture's index follows the closing bracket: corners 0, 1, 2 with texture 3 give
            // "<0,1,2>,3".
            at = putMesh2Face(at, t.a, t.b, t.c);
            *at++ = ',';
            at = putMesh2Index(at, triangleTextures[i]);
            out.append(item, at);
        }
    } else {
        appendMesh2Indices(out, mesh.triangles());
    }
    if (normals) appendMesh2NormalIndices(out, mesh);
    out += mesh2Closing(surfaceLine);
}

void Mesh2GridText::beginGrid(const GridShape& grid) {
    // Must come before the first write: it records the file size to which an empty mesh is cut
    // back.
    markStart();
    grid_ = grid;
    count_ = 0;
    if (buffer_.size() < kBufferRoom) buffer_.resize(kBufferRoom);
    used_ = 0;
    // The count is promised before a vertex has arrived, so addVertex has to be called rows *
    // columns times.
    out_.write(mesh2Opening(grid.rows * grid.columns));
}

void Mesh2GridText::writeBuffered() {
    out_.write(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

void Mesh2GridText::addVertex(const Point3& point, std::string_view x, std::string_view y, std::string_view z) {
    noteVertex(point);
    // Flushing beforehand leaves room for a whole item, because the put functions do not check
    // bounds themselves.
    if (used_ + kMesh2ItemRoom > buffer_.size()) writeBuffered();
    char* at = putMesh2Separator(buffer_.data() + used_, count_++);
    at = putMesh2Vertex(at, x, y, z);
    used_ = static_cast<size_t>(at - buffer_.data());
}

void Mesh2GridText::writeFaces() {
    // Two faces a cell, A-B-C and D-B-C, numbered from 0. Along a row A and C count up by one,
    // B and D are the next ones; a new row skips the last column.
    const size_t columns = grid_.columns;
    // top is the index of A, bottom that of C one row on. With 3 columns they start at 0 and 3,
    // and the first cell gives <0,1,3> and <4,1,3>. After that row's two cells they stand at 2 and
    // 5, and the extra increment takes them to 3 and 6, the start of the next row.
    IndexText top(0), bottom(columns);
    size_t index = 0;
    for (size_t r = 1; r < grid_.rows; ++r) {
        for (size_t c = 1; c < columns; ++c) {
            if (used_ + 2 * kMesh2ItemRoom > buffer_.size()) writeBuffered();
            const IndexText a = top, below = bottom;
            top.increment();
            bottom.increment();
            char* at = putMesh2Separator(buffer_.data() + used_, index++);
            at = putMesh2Face(at, a.view(), top.view(), below.view());
            at = putMesh2Separator(at, index++);
            at = putMesh2Face(at, bottom.view(), top.view(), below.view());
            used_ = static_cast<size_t>(at - buffer_.data());
        }
        top.increment();
        bottom.increment();
    }
    // index runs on into the closing faces, so that commas and line breaks continue as in one
    // list.
    writeClosingFaces(index);
    writeBuffered();
}

// The cells of a closed mesh that join its last column to its first and its last row to its first.
void Mesh2GridText::writeClosingFaces(size_t& index) {
    if (!grid_.closedM && !grid_.closedN) return;
    const size_t m = grid_.rows, n = grid_.columns;
    auto putCell = [&](size_t a, size_t b, size_t c, size_t d) { // numbered from 1
        if (used_ + 2 * kMesh2ItemRoom > buffer_.size()) writeBuffered();
        auto index0 = [](size_t v) { return static_cast<uint32_t>(v - 1); };
        char* at = putMesh2Separator(buffer_.data() + used_, index++);
        at = putMesh2Face(at, index0(a), index0(b), index0(c));
        at = putMesh2Separator(at, index++);
        at = putMesh2Face(at, index0(d), index0(b), index0(c));
        used_ = static_cast<size_t>(at - buffer_.data());
    };
    forEachGridCell(grid_, [&](size_t a, size_t b, size_t c, size_t d) {
        // With 3 rows of 4 columns, a = 4 and b = 1 mark a closing column, a = 9 and c = 1 a
        // closing row. The corner cell a = 12, b = 9, c = 4, d = 1 meets both tests and is still
        // written once. Cells that meet neither were already written by writeFaces.
        const bool closingColumn = b % n == 1 && a % n == 0; // column N joined to column 1
        const bool closingRow = c <= n && a > (m - 1) * n;   // row M joined to row 1
        if (closingColumn || closingRow) putCell(a, b, c, d);
    });
}

// For a mesh taken back, vertices may still be in the buffer; they are never written, as beginGrid
// sets used_ to 0 for the next one.
void Mesh2GridText::endGrid(bool hasTriangles) {
    if (!keep(hasTriangles)) return;
    // The remaining vertices must reach the file before the face list's opening, which is written
    // directly and not through the buffer.
    writeBuffered();
    // Two faces a cell, closing cells included; writeFaces and writeClosingFaces together must
    // write just as many.
    out_.write(mesh2FacesOpening(2 * gridCellCount(grid_)));
    writeFaces();
    out_.write(mesh2Closing(surfaceLine_));
}

} // namespace vellomar
