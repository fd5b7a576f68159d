#include "run/conversion_run.h"

#include "convert/pov_identifier.h"
#include "dxf/record_reader.h"
#include "foundation/backup.h"
#include "foundation/conversion_options.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/output_file.h"
#include "foundation/paths.h"
#include "output/animation_ini.h"
#include "output/camera.h"
#include "output/default_view.h"
#include "output/font_file.h"
#include "output/layer_use.h"
#include "output/output_context.h"
#include "output/scene_file.h"
#include "output/texture_library.h"
#include "run/block_pass.h"
#include "run/conversion_state.h"
#include "run/entity_dispatch.h"
#include "run/host.h"
#include "run/spinning_records.h"

namespace vellomar {
namespace {

// Reads the entities of the ENTITIES section up to its ENDSEC into the object include file; the
// extents of what they draw go into the state.
void runEntityLoop(OutputContext& ctx, OutputFile& include, BlockDeclarations& blocks, LayerUse& layers) {
    EntityDispatch entities(ctx, blocks, layers);
    for (;;) {
        const Record& record = ctx.records.next();
        if (record.type() == "ENDSEC") break;
        entities.convert(record, include, EntityScope::Drawing);
    }
    entities.finish(include);
    ctx.state.extents = entities.takeContent().extents;
}

// One warning that names the surfaces passed over, with their counts.
void warnOfUnreadSurfaces(const SceneState& state, Host& host) {
    if (state.unreadSurfaces.empty()) return;
    std::string message = "passed over, as the converter cannot turn them into geometry (ACIS solids and surfaces, "
                          "proxy entities):";
    const char* separator = " ";
    for (const auto& [type, count] : state.unreadSurfaces) {
        message += separator + std::to_string(count) + " " + type;
        separator = ", ";
    }
    host.warn(message);
}

// The full output's view of a drawing without a camera or lights of its own.
std::vector<std::string> defaultView(const ConversionOptions& options, const SceneState& state) {
    std::vector<std::string> lines;
    if (options.basicOutput) return lines;
    if (!state.cameraDeclared) lines = defaultCamera(state.extents);
    if (!state.lightFound)
        for (std::string& line : defaultLights(state.extents)) lines.push_back(std::move(line));
    return lines;
}

// Text objects name a font file that the scene may be rendered with elsewhere; one that POV-Ray
// cannot open here stops every render on this machine, so the user hears of it once.
void checkFont(const ConversionOptions& options, const ConversionState& state, const std::string& outputPath,
               Reporter& reporter) {
    if (state.textObjects == 0 || povrayFindsFont(options.fontFile, getFolderPart(outputPath))) return;
    reporter.warn("the text objects use the font file " + options.fontFile +
                  ", which POV-Ray cannot open on this machine, so the scene will not render here; name another "
                  "with --font, such as timrom.ttf, a font that POV-Ray ships");
}

} // namespace

RunResult runConversion(const std::string& inputPath, const ConversionOptions& options, ConversionState& state,
                        Host& host) {
    state.startRun();
    RunResult result;

    RecordReader reader(inputPath);
    std::optional<std::string> chosen = host.askOutputPath(withoutExtension(getFilePart(inputPath)));
    if (!chosen || chosen->empty()) return result;
    std::string objectName = host.askObjectName(withoutExtension(getFilePart(*chosen)));
    if (objectName.empty()) return result;
    result.outputPath = *chosen;
    backupFile(result.outputPath);

    SpinningRecords records(reader, host, state.spinnerPhase);
    OutputContext ctx{state, options, host, records, result.outputPath};

    // A drawing without LAYER table or without BLOCKS section converts: each pass stops where the
    // next one's section begins (the records' section tells), and the next one goes on there.
    LayerUse layers;
    BlockDeclarations blocks;
    if (options.newTextureFile) writeTextureFile(ctx, layers);
    blocks = writeBlockFiles(ctx, layers);

    std::string basePath = withoutExtension(result.outputPath);
    std::string includePath = basePath + ".inc";
    backupFile(includePath);
    OutputFile include(includePath);
    include.print(state.readPathMacro);
    include.print("#declare " + povIdentifier(objectName) + " = object { union {");

    runEntityLoop(ctx, include, blocks, layers);
    checkFont(options, state, result.outputPath, host);

    include.print(indent(1) + "}\n}\n");
    if (state.cameraDeclared) {
        include.print("#declare RayXCam = ");
        include.print(buildCamera(state, result.outputPath));
        state.objectCount += 1;
    }
    if (state.cameraPathFound || state.targetPathFound) writeAnimationIni(result.outputPath, state);
    include.close();

    if (!options.blockFileOnly)
        writeSceneFile(result.outputPath, objectName, state, layers.undeclared(), defaultView(options, state));

    warnOfUnreadSurfaces(state, host);
    result.status = "Converted " + std::to_string(state.objectCount) + " 3DObject(s).";
    host.showStatus(result.status);
    result.completed = true;
    return result;
}

} // namespace vellomar
