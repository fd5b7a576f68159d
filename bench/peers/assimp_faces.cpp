// assimp_faces: a peer of the face benchmark. Loads a drawing with assimp and writes its faces as
// the same POV-Ray text vellomar-cli writes for 3DFACEs. Assimp gathers the faces by layer, one
// mesh per layer, and holds single-precision vertices; a face of three corners is a triangle.
#include "face_text.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

int main(int argc, char** argv) {
    return runPeer(argc, argv, "assimp_faces", true, [](const char* drawing, FaceTextWriter& out) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(drawing, 0); // no post-processing: the faces as read
        if (!scene) {
            std::fprintf(stderr, "assimp_faces: %s\n", importer.GetErrorString());
            return false;
        }
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh& mesh = *scene->mMeshes[m];
            for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
                const aiFace& face = mesh.mFaces[f];
                if (face.mNumIndices < 3 || face.mNumIndices > 4) continue; // lines, not faces
                Corner corners[4];
                for (unsigned i = 0; i < 4; ++i) {
                    const aiVector3D& v = mesh.mVertices[face.mIndices[i < face.mNumIndices ? i : 2]];
                    corners[i] = {v.x, v.y, v.z};
                }
                out.write(corners, mesh.mName.C_Str());
            }
        }
        return true;
    });
}
