#include "run/conversion_run.h"

#include "convert/aci_palette.h"
#include "convert/layer_table.h"
#include "convert/surface.h"
#include "dxf/record_reader.h"
#include "foundation/conversion_options.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "foundation/output_lock.h"
#include "foundation/output_set.h"
#include "foundation/paths.h"
#include "foundation/quoted_text.h"
#include "output/animation_ini.h"
#include "output/camera.h"
#include "output/default_view.h"
#include "output/font_file.h"
#include "output/layer_use.h"
#include "output/output_context.h"
#include "output/pov_identifier.h"
#include "output/scene_file.h"
#include "output/scene_neighbours.h"
#include "output/texture_library.h"
#include "run/block_pass.h"
#include "run/conversion_state.h"
#include "run/entity_dispatch.h"
#include "run/host.h"
#include "run/object_name.h"
#include "run/spinning_records.h"
#include "view/view_scene_builder.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>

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
    const BlockContent content = entities.takeContent();
    ctx.state.extents = content.extents;
    ctx.state.wireExtents = content.wireExtents;
    ctx.state.drawsSurfaces = content.drawsSomething;
}

// Lines are drawn as tubes when the drawing has no surface at all, or when asked: they count as
// objects then, the view takes them in, and the scene declares their radius (a 400th of the
// diagonal of what is drawn unless the user gives one).
void drawWires(const ConversionOptions& options, SceneState& state) {
    if (options.basicOutput || state.wireCount == 0 || (!options.wires && state.drawsSurfaces)) return;
    state.objectCount += state.wireCount;
    state.extents.add(state.wireExtents);
    const double diagonal = state.extents.empty() ? 0 : length(state.extents.max - state.extents.min);
    state.wireRadius = options.wireRadius > 0 ? options.wireRadius : diagonal > 0 ? diagonal / 400 : 0.01;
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

// The full output's view: the camera the user chose, or for a drawing without a camera of its own
// the default one, and lights for a drawing without lights of its own. A chosen camera replaces
// the drawing's in the scene (its include file still declares it).
std::vector<std::string> defaultView(const ConversionOptions& options, SceneState& state, Reporter& reporter) {
    std::vector<std::string> lines;
    if (options.basicOutput) return lines;
    if (options.view) {
        lines = requestedCameraLines(*options.view, state.extents);
        state.cameraChosen = !lines.empty();
        if (state.cameraChosen && state.cameraDeclared)
            reporter.warn("the drawing has a camera of its own (declared as RayXCam in the include file); the scene "
                          "uses the chosen view instead");
    } else if (!state.cameraDeclared) {
        lines = defaultCamera(state.extents);
    }
    if (!state.lightFound)
        for (std::string& line : defaultLights(state.extents)) lines.push_back(std::move(line));
    return lines;
}

// The colour the 3D view shows a layer of a LAYER record in: its true colour, else its palette colour.
class LayerColours : public LayerSink {
public:
    explicit LayerColours(ViewSceneBuilder& view) : view_(view) {}

    void addLayer(const LayerEntry& layer) override {
        if (!layer.layerRecord || layer.name.empty()) return;
        if (!layer.trueColour.empty()) {
            view_.setLayerColour(layer.name, readEntityColour({}, layer.trueColour).value);
            return;
        }
        const double index = std::nearbyint(std::fabs(readLenient(layer.colourIndex)));
        view_.setLayerColour(layer.name, aciRgb(index >= 1 && index < 256 ? static_cast<int>(index) : 7));
    }

private:
    ViewSceneBuilder& view_;
};

// POV-Ray's camera without an angle of its own: direction 1, right 4/3.
constexpr double kPovrayDefaultAngle = 67.380135051959574;

// What the 3D view needs of the run besides the geometry: the extents the default view frames,
// and the drawing's own camera when it stands still.
void noteView(const SceneState& state, ViewSceneBuilder& view) {
    view.setExtents(state.extents);
    if (!state.cameraEntityFound || state.cameraPathFound) return;
    const DrawingCamera& entity = state.camera;
    ViewCamera camera;
    camera.location = entity.location;
    camera.sky = entity.sky;
    camera.angle = entity.roundedAngle > 0 && entity.angle < 180 ? entity.angle : kPovrayDefaultAngle;
    // Without a target the camera looks along the drawing's y axis, POV-Ray's default direction.
    camera.target = camera.location + Vec3{0, 1, 0};
    const TargetPoint& target = state.targetPoint;
    if (state.targetPointFound && !state.targetPathFound && isNumeric(target.x) && isNumeric(target.y) &&
        isNumeric(target.z))
        camera.target = {toDouble(target.x), toDouble(target.y), toDouble(target.z)};
    if (!state.targetPathFound) view.setCamera(camera);
    view.addMarker({ViewMarker::Kind::Camera, camera.location, camera.target});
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

// A name POV-Ray cannot take as it stands is declared under its identifier, by the rule of every
// name of the drawing; whoever includes the object must know which one.
void noteObjectIdentifier(std::string_view objectName, Host& host) {
    if (keepsObjectName(objectName)) return;
    host.warn("the object is declared as " + povIdentifier(objectName) + ": its name " + quotedText(objectName) +
              " is not one that POV-Ray takes as it stands");
}

// What a drawing that is no file is, for the message that refuses it.
const char* kindOfFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no file";
}

// A drawing must be a file: a FIFO without a writer would hold the run (and the window) for good,
// a device would never end. Looked at without waiting (O_NONBLOCK) before the reader opens it.
void refuseDrawingThatIsNoFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return; // the reader says why it cannot open it
    struct stat info {};
    bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!known || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return;
    throw ConversionError(ErrorKind::BadInput, path + " is " + kindOfFile(info.st_mode) +
                                                   ", not a drawing file: save the drawing as a file and convert that");
}

// Every output file is named from the scene path: it must name a file, and one whose name can
// stand in the animation settings and in messages.
void refuseUnusableScenePath(const std::string& path) {
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw ConversionError(ErrorKind::BadInput, "the scene path " + quotedText(path) + " holds a control character");
    if (getFilePart(withoutExtension(path)).empty())
        throw ConversionError(ErrorKind::BadInput,
                              "the scene path " + quotedText(path) + " names no file before its extension");
}

} // namespace

RunResult runConversion(const std::string& inputPath, const ConversionOptions& options, ConversionState& state,
                        Host& host) {
    state.startRun();
    RunResult result;

    refuseDrawingThatIsNoFile(inputPath);
    RecordReader reader(inputPath);
    std::optional<std::string> chosen = host.askOutputPath(withoutExtension(getFilePart(inputPath)));
    if (!chosen || chosen->empty()) return result;
    std::string objectName = host.askObjectName(withoutExtension(getFilePart(*chosen)));
    if (objectName.empty()) return result;
    result.outputPath = *chosen;

    refuseUnusableScenePath(result.outputPath);
    const SceneFiles files(result.outputPath, options.basicOutput);
    // The scene includes the library: a library to keep must be there.
    if (!options.newTextureFile && !options.blockFileOnly) requireKeptLibrary(files.library());
    if (!files.povrayOpensSideFiles())
        host.warn("POV-Ray cannot open files whose names hold other than ASCII, and the basic output names the "
                  "scene's files after " + files.sceneName() + ", so the scene will not render; an ASCII scene name "
                  "or the full output avoids this");

    // Every file goes into the output set and into place only when the whole run has succeeded.
    OutputSet outputs;
    outputs.protect(inputPath);
    outputs.refuseProtected(lockPathFor(result.outputPath));
    OutputLock lock(lockPathFor(result.outputPath));
    outputs.keepJournal(lock, files.folder());
    if (!lock.leftover().empty()) {
        FolderLock folder(files.folder());
        std::string said = recoverFromJournal(lock.leftover(), files.folder(), files.sceneName(), lock);
        lock.clear();
        if (!said.empty()) host.warn(said);
    }

    SpinningRecords records(reader, host, state.spinnerPhase, state.textEncoding);
    AcdsData acdsData(reader);
    OutputContext ctx{state, options, host, records, files, outputs, &acdsData, host.viewScene()};
    if (ctx.view) ctx.view->clear();

    // A drawing without LAYER table or without BLOCKS section converts: each pass stops where the
    // next one's section begins (the records' section tells), and the next one goes on there.
    LayerUse layers;
    BlockDeclarations blocks;
    if (options.newTextureFile) {
        if (ctx.view) {
            LayerColours colours(*ctx.view);
            writeTextureFile(ctx, layers, &colours);
        } else {
            writeTextureFile(ctx, layers);
        }
    }
    blocks = writeBlockFiles(ctx, layers);

    OutputFile include(outputs, files.include());
    include.print(state.readPathMacro);
    include.print("#declare " + povIdentifier(objectName) + " = object { union {");

    runEntityLoop(ctx, include, blocks, layers);
    drawWires(options, state);
    state.warnings.reportRepeats(host);
    checkFont(options, state, result.outputPath, host);

    include.print(indent(1) + "}\n}\n");
    if (state.cameraDeclared) {
        include.print("#declare RayXCam = ");
        include.print(buildCamera(state, files));
        state.objectCount += 1;
    }
    if (state.cameraPathFound || state.targetPathFound) {
        writeAnimationIni(outputs, files, state);
        result.animationSettings = files.settings();
    }
    if (ctx.view) noteView(state, *ctx.view);
    include.close();

    if (!options.blockFileOnly)
        writeSceneFile(outputs, files, objectName, state, layers.undeclared(), defaultView(options, state, host));
    host.checkBeforeWriting(state);
    // What an earlier result holds and this one does not write is not left for the new scene to
    // find (the settings of an animation the drawing no longer has).
    for (const std::string& earlier : files.earlierSideFiles(options.newBlockFiles))
        if (!outputs.holds(earlier)) outputs.retire(earlier);
    if (host.stopRequested()) throwStopped();
    {
        FolderLock folder(files.folder());
        refuseFilesOfOtherScenes(files, outputs.paths());
        outputs.commit();
    }

    warnOfUnreadSurfaces(state, host);
    if (state.entitiesPassedOver > 0)
        host.warn("passed over " + std::to_string(state.entitiesPassedOver) +
                  " entity(s) that cannot be read; the first of each type is named above");
    noteObjectIdentifier(objectName, host);
    result.status = "Converted " + std::to_string(state.objectCount) + " 3DObject(s).";
    host.showStatus(result.status);
    result.completed = true;
    return result;
}

} // namespace vellomar
