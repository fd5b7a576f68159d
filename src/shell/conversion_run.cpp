/*
 * Turns one DXF drawing into a POV-Ray include file, with a scene file and an animation settings
 * file where they apply. The output path and object name are settled first. The drawing is then
 * read once, front to back, by passes that share one reader: optional texture library, block
 * files, entities. The layer and block records from the early passes feed the entity loop, while
 * the shared state gathers camera, target and path findings. Those are used only after the loop,
 * when the camera, settings file and scene are written.
 */
#include "shell/conversion_run.h"

#include "convert/poly_mesh.h"
#include "convert/pov_identifier.h"
#include "dxf/dxf_input.h"
#include "dxf/entity_reader.h"
#include "dxf/group_value.h"
#include "dxf/param_list.h"
#include "output/animation_ini.h"
#include "output/block_files.h"
#include "output/camera.h"
#include "output/layer_use.h"
#include "output/object_writer.h"
#include "output/path_file.h"
#include "output/scene_file.h"
#include "output/texture_library.h"
#include "shell/backup.h"
#include "shell/errors.h"
#include "shell/host.h"
#include "shell/indent.h"
#include "shell/numbers.h"
#include "shell/output_file.h"
#include "shell/paths.h"
#include "shell/run_context.h"

namespace vellomar {
namespace {

// Extended-data keywords that make a polyline a path; dispatch() then never gets as far as its
// mesh flag.
bool isPathKeyword(std::string_view keyword) {
    return keyword == "cpath" || keyword == "tpath" || keyword == "svpath";
}

// A polyline's flags; DXF's default for a missing group 70 is 0.
int polylineFlags(std::string_view record) {
    // Empty text is caught here because toInt16 takes it for a type mismatch, not for zero.
    std::string_view flags = getGroupValue("70", record);
    return flags.empty() ? 0 : toInt16(flags);
}

// Sends the entities of one section to their writers by type and passes over types it has no
// branch for. A record is a view into the reader's buffer, so whatever is needed after a further
// read is copied first: type_, layer_, a path's polyline, the target point.
class EntityLoop {
public:
    EntityLoop(RunContext& ctx, OutputFile& include, BlockDeclarations& blocks, LayerUse& layers)
        : ctx_(ctx), include_(include), objects_(ctx, blocks, layers) {}

    void run() {
        for (;;) {
            std::string_view record = ctx_.reader.readEntity();
            std::string_view type = getGroupValue("0", record);
            if (type == "ENDSEC") return;
            // Copied because dispatch() may read further records, and the handler below still
            // needs the type then.
            type_.assign(type);
            try {
                dispatch(record);
            } catch (ConversionError& error) {
                // Caught by reference and rethrown with a bare throw, so the caller gets this same
                // error with the position added.
                error.locate(type_, ctx_.reader.recordLine());
                throw;
            }
        }
    }

private:
    void dispatch(std::string_view record) {
        ConversionState& state = ctx_.state;
        if (type_ == "3DFACE") {
            objects_.writeFace(include_, record);
        } else if (type_ == "INSERT") {
            objects_.writeInsert(include_, record);
        } else if (type_ == "POLYLINE") {
            // The path test comes before the mesh test: a path polyline returns early, while one
            // with other extended data goes on to the flag check.
            if (carriesExtendedData(record)) {
                std::string list = getXDataList(record);
                std::string keyword(getListItem(list, 0));
                if (isPathKeyword(keyword)) {
                    std::string polyline(record); // the reader reuses its buffer for the vertices
                    objects_.write(include_, writePathFile(polyline, keyword, ctx_));
                    return;
                }
            }
            // Bit 16 marks a polygon mesh in DXF. Flags 17 (16 + 1, a closed mesh) pass; flags 8,
            // a 3D polyline, do not, and the entity is passed over.
            if (polylineFlags(record) & 16) {
                layer_.assign(getGroupValue("8", record)); // the mesh converter reads on past the record
                objects_.write(include_, convertPolyMesh(record, ctx_.reader), layer_);
            }
        } else if (type_ == "3DSOLID" || type_ == "TEXT" || type_ == "POINT") {
            // Ordinary text labels and points carry none of the program's data: passed over.
            if (!carriesExtendedData(record)) return;
            std::string list = getXDataList(record);
            std::string_view keyword = getListItem(list, 0);
            if (keyword == "camera") {
                // Assigned, not merged: with several camera entities the last one's result
                // decides.
                state.cameraDeclared = setCamera(list, state);
            } else if (keyword == "tpoint") {
                state.targetPointFound = true;
                // The state keeps its own copy of the record, and a later target point replaces an
                // earlier one.
                state.targetPointEntity = record;
            } else {
                objects_.writeXDataObject(include_, type_, record, list);
            }
        }
    }

    RunContext& ctx_;
    OutputFile& include_;
    ObjectWriter objects_;
    std::string type_;
    std::string layer_;
};

} // namespace

RunResult runConversion(const std::string& inputPath, ConversionState& state, Host& host) {
    state.startRun();
    RunResult result;

    DxfInput input(inputPath);
    std::optional<std::string> chosen = host.askOutputPath(withoutExtension(getFilePart(inputPath)));
    if (!chosen || chosen->empty()) return result;
    result.outputPath = *chosen;
    backupFile(result.outputPath);
    std::string objectName = host.askObjectName(withoutExtension(getFilePart(result.outputPath)));
    if (objectName.empty()) return result;

    EntityReader reader(input, host, state.spinnerPhase);
    RunContext ctx{state, host, reader, result.outputPath};

    // A drawing without LAYER table or without BLOCKS section converts: each pass stops where the
    // next one's section begins (the input's current section tells), and the next one goes on there.
    LayerUse layers;
    BlockDeclarations blocks;
    try {
        if (host.runSetting(RunSetting::NewTextureFile)) writeTextureFile(ctx, layers);
        blocks = writeBlockFiles(ctx, layers);
    } catch (ConversionError& error) {
        // These passes run outside EntityLoop, so their errors get the current line here, without
        // an entity type. A file error is left alone, since no place in the drawing explains it.
        if (error.kind() != ErrorKind::FileError) error.locate("", input.lineNumber());
        throw;
    }

    std::string basePath = withoutExtension(result.outputPath);
    std::string includePath = basePath + ".inc";
    backupFile(includePath);
    OutputFile include(includePath);
    include.print(state.readPathMacro);
    // Opens two braces, the object's and the union's, which stay open while the entity loop writes
    // and are closed right after it.
    include.print("#declare " + povIdentifier(objectName) + " = object { union {");

    EntityLoop(ctx, include, blocks, layers).run();

    include.print(indent(1) + "}\n}\n");
    // The camera is built after the loop because its target point or path may stand later in the
    // drawing than the camera itself. It is a declaration of its own, outside the union.
    if (state.cameraDeclared) {
        include.print("#declare RayXCam = ");
        include.print(buildCamera(state, result.outputPath));
        state.objectCount += 1;
    }
    // A sky path alone brings no settings file.
    if (state.cameraPathFound || state.targetPathFound) writeAnimationIni(result.outputPath, state);
    include.close();

    if (!host.runSetting(RunSetting::BlockFileOnly))
        writeSceneFile(result.outputPath, objectName, state, layers.undeclared());

    result.status = "Converted " + std::to_string(state.objectCount) + " 3DObject(s).";
    host.showStatus(result.status);
    // Reached only when every step has succeeded; the early returns for a missing path or object
    // name leave it untouched.
    result.completed = true;
    return result;
}

} // namespace vellomar
