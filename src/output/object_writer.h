#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct RunContext;
class BlockDeclarations;
class LayerUse;
class OutputFile;

// Writes the objects that the object include file and the block files both hold: faces, block
// references and parametric objects. Each text is printed as one object and counted, its layer
// noted for the scene's layer fallbacks, and a face that gives a mesh counted as a face.
class ObjectWriter {
public:
    ObjectWriter(RunContext& ctx, BlockDeclarations& blocks, LayerUse& layers)
        : ctx_(ctx), blocks_(blocks), layers_(layers) {}

    // One object's text; a layer is noted only when the text is not empty.
    void write(OutputFile& out, const std::string& text, std::string_view layer = {});

    void writeFace(OutputFile& out, std::string_view record);
    // A reference to a block that no block file declares yet is passed over with a warning.
    void writeInsert(OutputFile& out, std::string_view record);
    // A parametric object of a 3DSOLID, TEXT or POINT record from its parameter list.
    void writeXDataObject(OutputFile& out, std::string_view type, std::string_view record, std::string_view list);

private:
    RunContext& ctx_;
    BlockDeclarations& blocks_;
    LayerUse& layers_;
    std::string face_; // one buffer for every face of the run
};

} // namespace vellomar
