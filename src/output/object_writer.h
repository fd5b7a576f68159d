#pragma once

#include "convert/mesh_model.h"
#include "output/face_gatherer.h"
#include "output/mesh_text.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vellomar {
struct OutputContext;
class BlockDeclarations;
class LayerUse;
class OutputFile;
class Record;

// Writes the objects that the object include file and the block files both hold: faces, polygon
// meshes, block references and parametric objects. Each text is printed as one object and counted,
// its layer noted for the scene's layer fallbacks, and a face that gives a mesh counted as a face.
// In the full output a mesh of its own is a "mesh2", and faces are gathered by surface into
// "mesh2" objects, each face still counted as one object; in the basic output each is a "mesh".
class ObjectWriter {
public:
    ObjectWriter(OutputContext& ctx, BlockDeclarations& blocks, LayerUse& layers)
        : ctx_(ctx), blocks_(blocks), layers_(layers) {}

    // One object's text; a layer is noted only when the text is not empty.
    void write(OutputFile& out, std::string_view text, std::string_view layer = {});

    void writeFace(OutputFile& out, const Record& record);
    // Reads the mesh's vertices and its SEQEND from the run's records.
    void writePolyMesh(OutputFile& out, const Record& header);
    // A reference to a block that no block file declares yet is passed over with a warning.
    void writeInsert(OutputFile& out, const Record& record);
    // A parametric object of a 3DSOLID, TEXT or POINT record from its parameter list.
    void writeXDataObject(OutputFile& out, const Record& record, std::string_view list);
    // The end of a file: what is gathered for it is written.
    void finish(OutputFile& out);

private:
    OutputContext& ctx_;
    BlockDeclarations& blocks_;
    LayerUse& layers_;
    // What is known of a layer: its surface line, whether it is noted as used, and where the
    // face gatherer last held its faces.
    struct KnownLayer {
        std::string surface;
        bool noted = false;
        size_t gathered = 0;
    };
    void counted(std::string_view layer);
    void writeMesh(OutputFile& out, MeshLayout basicLayout);
    KnownLayer& knownLayer(std::string_view layer);
    const std::string& surfaceLine(std::string_view layer) { return knownLayer(layer).surface; }

    // Hashes a name given as any kind of string, so that looking one up makes no copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    static constexpr size_t kKnownLayers = 4096;
    static constexpr size_t kRecent = 64;
    struct Recent {
        std::string_view name; // the map's own key, which stays where it is
        KnownLayer* known = nullptr;
    };

    MeshModel mesh_;   // one model and one text buffer for every mesh of the run
    std::string text_; // a raw buffer: its size is its room
    std::unordered_map<std::string, KnownLayer, NameHash, std::equal_to<>> layersKnown_;
    std::array<Recent, kRecent> recent_{};
    FaceGatherer faces_;
};

} // namespace vellomar
