#include "output/mesh2_text.h"

#include "convert/mesh_model.h"
#include "foundation/indent.h"
#include "foundation/output_file.h"
#include "foundation/short_text.h"

#include <cstring>

namespace vellomar {
namespace {

constexpr size_t kBufferRoom = size_t{1} << 16;

// A list's keyword and count, up to its first item. Built with +=: GCC 12 warns falsely
// (-Wrestrict) about "text" + std::string temporaries.
std::string listOpening(std::string_view keyword, size_t count) {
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

// From a list's last item to the end of the list.
std::string listClosing() {
    std::string text = "\n";
    appendIndent(text, 1);
    text += "}\n";
    return text;
}

} // namespace

std::string mesh2Opening(size_t vertexCount) {
    std::string text = "mesh2 {\n";
    return text += listOpening("vertex_vectors", vertexCount);
}

std::string mesh2FacesOpening(size_t faceCount) { return listClosing() += listOpening("face_indices", faceCount); }

std::string mesh2Closing(std::string_view surfaceLine) { return (listClosing() += surfaceLine) += "}"; }

void IndexText::reset(uint64_t index) {
    begin_ = kRoom;
    do {
        digits_[--begin_] = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index > 0);
}

void appendMesh2Text(std::string& out, const MeshModel& mesh, std::string_view surfaceLine) {
    char item[kMesh2ItemRoom];
    out += mesh2Opening(mesh.vertexCount());
    for (size_t v = 0; v < mesh.vertexCount(); ++v) {
        char* at = putMesh2Separator(item, v);
        at = putMesh2Vertex(at, mesh.coordinate(v, 0), mesh.coordinate(v, 1), mesh.coordinate(v, 2));
        out.append(item, at);
    }
    out += mesh2FacesOpening(mesh.triangles().size());
    size_t index = 0;
    for (const MeshModel::Triangle& t : mesh.triangles()) {
        char* at = putMesh2Separator(item, index++);
        at = putMesh2Face(at, t.a, t.b, t.c);
        out.append(item, at);
    }
    out += mesh2Closing(surfaceLine);
}

void Mesh2GridText::beginGrid(size_t rows, size_t columns) {
    markStart();
    rows_ = rows;
    columns_ = columns;
    count_ = 0;
    if (buffer_.size() < kBufferRoom) buffer_.resize(kBufferRoom);
    used_ = 0;
    out_.write(mesh2Opening(rows * columns));
}

void Mesh2GridText::writeBuffered() {
    out_.write(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

void Mesh2GridText::addVertex(std::string_view x, std::string_view y, std::string_view z) {
    if (used_ + kMesh2ItemRoom > buffer_.size()) writeBuffered();
    char* at = putMesh2Separator(buffer_.data() + used_, count_++);
    at = putMesh2Vertex(at, x, y, z);
    used_ = static_cast<size_t>(at - buffer_.data());
}

void Mesh2GridText::writeFaces() {
    // Two faces a cell, A-B-C and D-B-C, numbered from 0. Along a row A and C count up by one,
    // B and D are the next ones; a new row skips the last column.
    const GridCell first = gridCell(columns_, 1, 1);
    IndexText top(first.a - 1), bottom(first.c - 1);
    size_t index = 0;
    for (size_t r = 1; r < rows_; ++r) {
        for (size_t c = 1; c < columns_; ++c) {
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
    writeBuffered();
}

void Mesh2GridText::endGrid(bool hasTriangles) {
    if (!keep(hasTriangles)) return;
    writeBuffered();
    out_.write(mesh2FacesOpening(2 * (rows_ - 1) * (columns_ - 1)));
    writeFaces();
    out_.write(mesh2Closing(surfaceLine_));
}

} // namespace vellomar
