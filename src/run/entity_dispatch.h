#pragma once

#include "convert/acis_entity.h"
#include "convert/mesh_model.h"
#include "convert/outline.h"
#include "convert/surface.h"
#include "output/object_writer.h"

#include <string>

namespace vellomar {
struct OutputContext;
class BlockDeclarations;
class LayerUse;
class ConversionError;
class OutputFile;
class Record;
class RecordSource;

// A converter of a surface into a mesh: from the entity's record (and the records that follow it,
// for polylines) into the model; false when it gives no triangle.
using SurfaceConverter = bool (*)(const Record& record, RecordSource& records, MeshModel& mesh);

// The one dispatch of the entity loop and the block pass: a table of entity types and their
// handlers. A new kind of entity is one row of the table and one converter.
class EntityDispatch {
public:
    EntityDispatch(OutputContext& ctx, BlockDeclarations& blocks, LayerUse& layers)
        : ctx_(ctx), objects_(ctx, blocks, layers) {}

    // Converts one entity record into `out`; a type without a handler is passed over. An error is
    // located at the entity's type and place unless a reader inside has placed it already. In the
    // full output an entity that cannot be read is taken back out, warned of (once for each type,
    // the others counted) and counted in the state, and the run goes on.
    void convert(const Record& record, OutputFile& out, EntityScope scope);
    // What the entities converted since the last call draw.
    BlockContent takeContent() { return objects_.takeContent(); }
    // After the last entity of a file: writes what the handlers hold for it (gathered faces).
    void finish(OutputFile& out) { objects_.finish(out); }

    // The state every handler works with.
    struct Job {
        OutputContext& ctx;
        ObjectWriter& objects;
        MeshModel& mesh; // one model for every mesh of the run, its room kept
        Outline& outline; // and one outline for every line
        AcisEntityReader& acis; // and one reader of ACIS bodies
        const Record& record;
        OutputFile& out;
        EntityScope scope;
        // Cleared by the handlers of the camera, its target and its paths: the animation the
        // author describes is not to be rendered without them, so their faults end the run.
        bool passable = true;
    };

private:
    bool canPassOver(const ConversionError& error, const Job& job) const;
    void passOver(const ConversionError& error);

    OutputContext& ctx_;
    ObjectWriter objects_;
    MeshModel mesh_;
    Outline outline_;
    AcisEntityReader acis_;
    std::string type_; // the record is gone once a converter reads on past it
};

} // namespace vellomar
