#pragma once

#include "brep/body_mesh.h"
#include "convert/insert.h"
#include "convert/mesh_model.h"
#include "convert/outline.h"
#include "convert/surface.h"
#include "foundation/text_hash.h"
#include "foundation/text_sink.h"
#include "output/block_declarations.h"
#include "output/face_gatherer.h"
#include "output/mesh2_text.h"
#include "output/mesh_text.h"
#include "output/object_text.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vellomar {
class InputPlace;
struct OutputContext;
class LayerUse;
class OutputFile;

// Writes the objects that the object include file and the block files both hold: faces, polygon
// meshes, the other surfaces of the full output, block references and parametric objects. Each
// object is counted, its layer noted for the scene's layer fallbacks, and a face that gives a mesh
// counted as a face. In the full output a mesh of its own is a "mesh2", and faces are gathered by
// surface into "mesh2" objects, each face still counted as one object; in the basic output each is
// a "mesh". What the objects draw is gathered as it is written (takeContent), so that the scene
// can be framed and blocks measured once.
class ObjectWriter {
public:
    ObjectWriter(OutputContext& ctx, BlockDeclarations& blocks, LayerUse& layers);

    // One object's text; a layer is noted only when the text is not empty.
    void write(OutputFile& out, std::string_view text, std::string_view layer = {});

    // A 3DFACE's mesh (convert3DFace), or a face that draws nothing (it still counts as an object).
    void writeFace(OutputFile& out, const MeshModel& face, EntityScope scope);
    void writeFaceWithoutArea(OutputFile& out);
    // A mesh of its own: the full output's surfaces, their normals already added.
    void writeMesh(OutputFile& out, const MeshModel& mesh, EntityScope scope);
    // A polygon mesh goes into the file as its converter reads it into the sink returned (the
    // full output's with the grid's closing cells, the basic output's without); endPolyMesh
    // tells whether it gave a triangle, and counts it.
    GridSink& beginPolyMesh(OutputFile& out, const Surface& surface, EntityScope scope);
    void endPolyMesh(OutputFile& out, bool converted);
    // A line without a thickness (outline.h) as a thin tube, which the scene draws when it draws
    // lines (wire_text.h); nothing for a line of no length.
    void writeWire(OutputFile& out, const Outline& outline, EntityScope scope);
    // Whether a reference to the block is written: one to a block that no block file declares yet
    // is passed over with a warning, before its values are read.
    bool admitsInsert(std::string_view block, const InputPlace& place);
    // The reference at `place` in the drawing.
    void writeInsert(OutputFile& out, const BlockReference& reference, const InputPlace& place, EntityScope scope);
    // A parametric object of a 3DSOLID, TEXT or POINT record goes into the file as it is read from
    // its parameter list into the sink returned, on its entity's surface (the basic output's
    // without a colour). endXDataObject counts it and tells whether it drew anything, addDrawn
    // what it draws.
    // The layer's text must stay until the end.
    ObjectSink& beginXDataObject(OutputFile& out, std::string_view layer, const EntityColour& colour, EntityScope scope);
    bool endXDataObject(OutputFile& out);
    void addDrawn(const Extents& extents);

    // The mesh of an entity that holds ACIS bodies (a 3DSOLID without the program's data, BODY,
    // REGION, the SURFACE kinds) as one "mesh2" with normals: a closed solid says where its inside
    // is, and faces of colours of their own (the body mesh's) get a texture list.
    void writeBody(OutputFile& out, const MeshModel& mesh, const BodyMesh& body, EntityScope scope);
    // What the file and the counts held before an entity: an entity that cannot be read is taken
    // back out (its text, its counts, what it added to the extents) and the run goes on.
    struct Checkpoint {
        size_t fileSize;
        long objectCount;
        long faceCount;
        long wireCount;
        BlockContent content;
    };
    Checkpoint checkpoint(const OutputFile& out) const;
    void rollBack(OutputFile& out, const Checkpoint& checkpoint);

    // The end of a file: what is gathered for it is written.
    void finish(OutputFile& out);
    // What the objects written since the last call draw.
    BlockContent takeContent();

private:
    // What is known of a surface in a scope: its line, whether its layer is noted as used, and
    // where the face gatherer last held its faces.
    struct KnownSurface {
        EntityColour colour;
        EntityScope scope;
        std::string line;
        bool noted = false;
        size_t gathered = 0;
    };
    // A layer's surfaces: mostly one, its own colour in one scope.
    struct KnownLayer {
        std::vector<KnownSurface> surfaces;
    };

    void writeOwnMesh(OutputFile& out, const MeshModel& mesh, EntityScope scope, MeshLayout basicLayout);
    void listFaceTextures(const MeshModel& mesh, std::string_view ownLine, EntityScope scope);
    void noteLayer(std::string_view layer, const EntityColour& colour, EntityScope scope);
    void noteOnce(KnownSurface& known, const Surface& surface);
    KnownLayer& knownLayer(std::string_view layer);
    KnownSurface& knownSurface(const Surface& surface, EntityScope scope);

    OutputContext& ctx_;
    BlockDeclarations& blocks_;
    LayerUse& layers_;

    static constexpr size_t kKnownLayers = 4096;
    static constexpr size_t kRecent = 64;
    struct Recent {
        std::string_view name; // the map's own key, which stays where it is
        KnownLayer* known = nullptr;
    };

    std::vector<std::string> faceTextures(const Surface& surface, EntityScope scope, const BodyMesh& mesh);

    std::vector<uint32_t> triangleTextures_;

    std::string text_; // a raw buffer: its size is its room, one for every mesh of the run
    std::string objectText_; // the part of a parametric object's text not yet in the file
    std::optional<TextSink> objectSink_;
    std::optional<ObjectText> object_;
    std::string_view objectLayer_;
    EntityColour objectColour_;
    EntityScope objectScope_ = EntityScope::Drawing;
    std::vector<std::string> faceTextures_; // of the mesh's faces of their own surfaces
    TextMap<KnownLayer> layersKnown_;
    std::array<Recent, kRecent> recent_{};
    FaceGatherer faces_;
    // The polygon mesh being written, and its surface.
    std::variant<std::monostate, MeshGridText, Mesh2GridText> grid_;
    Surface gridSurface_;
    std::string gridLine_;
    EntityScope gridScope_ = EntityScope::Drawing;
    BlockContent content_;
};

} // namespace vellomar
