/*
 * Turns a triangulated body into one mesh2 statement appended to the caller's string. Points,
 * normals, the optional textures and the faces follow in that order, because the faces refer to
 * the earlier lists by position. The local helpers write separators and number triples, while the
 * mesh2 functions supply the list frames with their counts. No state is kept between calls.
 */
#include "output/body_mesh_text.h"

#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "output/mesh2_text.h"

namespace vellomar {
namespace {

void appendSeparator(std::string& out, size_t index) {
    char room[32];
    out.append(room, putMesh2Separator(room, index));
}

// <x,z,y> with each number in its shortest form of up to 15 digits (points) or 7 (normals).
void appendTriple(std::string& out, const AcisPoint& p, bool single) {
    out += '<';
    for (int axis : {0, 2, 1}) {
        if (single) appendSingle(out, static_cast<float>(p[static_cast<size_t>(axis)]));
        else appendDouble(out, p[static_cast<size_t>(axis)]);
        // Axis 1 comes last and so closes the bracket: the point (1, 2, 3) becomes <1,3,2>.
        out += axis == 1 ? '>' : ',';
    }
}

void appendVectors(std::string& out, std::string_view keyword, const std::vector<AcisPoint>& vectors, bool single) {
    out += mesh2ListOpening(keyword, vectors.size());
    for (size_t i = 0; i < vectors.size(); ++i) {
        appendSeparator(out, i);
        appendTriple(out, vectors[i], single);
    }
    out += mesh2ListClosing();
}

} // namespace

void appendBodyMesh2Text(std::string& out, const BodyMesh& mesh, std::string_view surfaceLine,
                         const std::vector<std::string>& faceTextures) {
    out += "mesh2 {\n";
    appendVectors(out, "vertex_vectors", mesh.points, false);
    // No normal_indices list is written, so POV-Ray applies the face indices to the normals too:
    // normal i must belong to point i.
    appendVectors(out, "normal_vectors", mesh.normals, true);
    const bool textured = !faceTextures.empty();
    if (textured) {
        out += mesh2ListOpening("texture_list", faceTextures.size());
        for (size_t i = 0; i < faceTextures.size(); ++i) {
            if (i > 0) {
                out += ",\n";
                appendIndent(out, 2);
            }
            out += faceTextures[i];
        }
        out += mesh2ListClosing();
    }
    out += mesh2ListOpening("face_indices", mesh.triangles.size());
    char room[kMesh2ItemRoom];
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        const auto& t = mesh.triangles[i];
        char* at = putMesh2Separator(room, i);
        at = putMesh2Face(at, t[0], t[1], t[2]);
        out.append(room, at);
        if (textured) {
            out += ',';
            // Colour 0 is written as 1, the second list entry, because entry 0 is the entity's own
            // texture. A textured mesh needs a colour for each triangle.
            out += std::to_string(mesh.triangleColours[i] + 1);
        }
    }
    out += mesh2ListClosing();
    if (mesh.closed) {
        appendIndent(out, 1);
        out += "inside_vector <0, 1, 0>\n";
    }
    out += surfaceLine;
    out += "}";
}

} // namespace vellomar
