#pragma once

#include "convert/mesh_model.h"
#include "output/mesh_text.h"

#include <string>
#include <string_view>

namespace vellomar {
struct OutputContext;
class BlockDeclarations;
class LayerUse;
class OutputFile;
class Record;

// Writes the objects that the object include file and the block files both hold: faces, polygon
// meshes, block references and parametric objects. Each text is printed as one object and counted,
// its layer noted for the scene's layer fallbacks, and a face that gives a mesh counted as a face.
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

private:
    OutputContext& ctx_;
    BlockDeclarations& blocks_;
    LayerUse& layers_;
    void writeMesh(OutputFile& out, MeshLayout layout);
    // One object printed: counted, and its layer noted when it wrote any text.
    void count(bool written, std::string_view layer);
    const std::string& surfaceLine(std::string_view layer);

    MeshModel mesh_;   // one model and one text buffer for every mesh of the run
    std::string text_; // a raw buffer: its size is its room
    std::string objectText_; // the part of a parametric object's text not yet in the file
    std::string surfaceLayer_; // consecutive meshes mostly share a layer and so its surface line
    std::string surface_;
    bool surfaceKnown_ = false;
};

} // namespace vellomar
