#pragma once

#include "convert/mesh_model.h"
#include "output/block_declarations.h"
#include "output/mesh_text.h"

#include <string>
#include <string_view>

namespace vellomar {
struct OutputContext;
class LayerUse;
class OutputFile;
class Record;
class RecordSource;

// Writes the objects that the object include file and the block files both hold: faces, polygon
// meshes, the other surfaces of the full output, block references and parametric objects. Each
// text is printed as one object and counted, its layer noted for the scene's layer fallbacks, and
// a face that gives a mesh counted as a face. What the objects draw is gathered as it is written
// (takeContent), so that the scene can be framed and blocks measured once.
class ObjectWriter {
public:
    ObjectWriter(OutputContext& ctx, BlockDeclarations& blocks, LayerUse& layers)
        : ctx_(ctx), blocks_(blocks), layers_(layers) {}

    // One object's text; a layer is noted only when the text is not empty.
    void write(OutputFile& out, std::string_view text, std::string_view layer = {});

    void writeFace(OutputFile& out, const Record& record, EntityScope scope);
    // Reads the mesh's vertices and its SEQEND from the run's records.
    void writePolyMesh(OutputFile& out, const Record& header, EntityScope scope);
    // A surface of the full output: the converter fills the mesh from the record (and the records
    // that follow it, for polylines); nothing is written or counted when it gives no triangle.
    using SurfaceConverter = bool (*)(const Record& record, RecordSource& records, MeshModel& mesh);
    void writeSurface(OutputFile& out, const Record& record, EntityScope scope, SurfaceConverter convert);
    // A reference to a block that no block file declares yet is passed over with a warning.
    void writeInsert(OutputFile& out, const Record& record, EntityScope scope);
    // A parametric object of a 3DSOLID, TEXT or POINT record from its parameter list.
    void writeXDataObject(OutputFile& out, const Record& record, std::string_view list, EntityScope scope);

    // What the objects written since the last call draw.
    BlockContent takeContent();

private:
    OutputContext& ctx_;
    BlockDeclarations& blocks_;
    LayerUse& layers_;
    void writeMesh(OutputFile& out, EntityScope scope, MeshLayout layout);
    void noteLayer(std::string_view layer, const EntityColour& colour, EntityScope scope);
    const std::string& surfaceLine(const Surface& surface, EntityScope scope);

    MeshModel mesh_;   // one model and one text buffer for every mesh of the run
    std::string text_; // a raw buffer: its size is its room
    // Consecutive meshes mostly share a surface and so its line.
    Surface lineSurface_;
    EntityScope lineScope_ = EntityScope::Drawing;
    std::string line_;
    bool lineKnown_ = false;
    BlockContent content_;
};

} // namespace vellomar
