// vellomar-cli: converts a DXF drawing into POV-Ray scene files without any dialog.
#include "cli_cluster.h"
#include "cli_host.h"
#include "cli_render.h"
#include "exit_status.h"

#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"
#include "foundation/errors.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#ifndef VELLOMAR_VERSION
#define VELLOMAR_VERSION "0.0"
#endif

namespace {

using vellomar::kExitFailure;
using vellomar::kExitUsage;

constexpr const char* kUsage =
    "usage: vellomar-cli DRAWING.dxf [-o SCENE.pov] [--name NAME] [options] [--render [PICTURE.png]]\n"
    "       vellomar-cli DRAWING.dxf [options] --render --frames [FIRST-LAST] --slurm [--partition P]\n"
    "                    [--frames-per-task N] [--wait]\n"
    "\n"
    "Converts a DXF drawing (ASCII or binary) into POV-Ray files beside the scene file: the scene\n"
    "(SCENE.pov), the object include file (SCENE.inc), the layer texture library (SCENET.inc), one\n"
    "include file per named block, and camera path and animation files when the drawing has them.\n"
    "Files that would be overwritten are first moved to FILE.bak.\n"
    "\n"
    "options:\n"
    "  -o, --output SCENE.pov  scene file to write (default: the drawing's path with .pov)\n"
    "  -n, --name NAME         name under which the drawing is declared (default: defaultobject)\n"
    "      --no-layer-textures objects carry no surface line of their layer\n"
    "      --keep-texture-file do not write the texture library anew (use the existing one)\n"
    "      --keep-block-files  do not write the block files anew (use the existing ones)\n"
    "      --blocks-only       write the include and block files, but no scene file\n"
    "      --basic-output      write the basic output: only 3DFACEs, polygon meshes, block references\n"
    "                          and the program's own objects, as the basic rules write them (no\n"
    "                          default view, layer colours 10 to 255 white, no entity colours)\n"
    "      --font FILE         font file of text objects (default: c:\\windows\\fonts\\arial.ttf)\n"
    "      --crease-angle DEG  shade meshes smooth across edges whose faces meet at less than DEG\n"
    "                          degrees, sharp beyond (default: 30; 0 shades every face flat)\n"
    "\n"
    "rendering, with POV-Ray run in the scene's folder:\n"
    "      --render [PICTURE.png]  render the scene after converting it (default: SCENE.png)\n"
    "      --size WxH          size of the picture (default: 800x600, antialiased)\n"
    "      --frames [FIRST-LAST]  render the frames of the drawing's camera animation through\n"
    "                          SCENE.ini, one single-threaded POV-Ray per processor at a time:\n"
    "                          SCENE01.png ... (or PICTURE01.png ...); FIRST-LAST renders a part\n"
    "\n"
    "rendering on a Slurm cluster, with --frames:\n"
    "      --slurm             submit the frames as one Slurm job array (sbatch) instead of\n"
    "                          rendering them here. The scene's folder must be on a file system\n"
    "                          that the cluster's nodes share, at the same path. Writes the job\n"
    "                          script SCENE.sbatch beside the scene, the logs into SCENE-logs/,\n"
    "                          and prints the job id. Frames whose pictures are there already are\n"
    "                          left out: the same command again renders only the missing ones\n"
    "      --partition P       the partition to run in (default: the cluster's own)\n"
    "      --frames-per-task N frames each task renders one after the other (default: 1)\n"
    "      --wait              follow the job to its end, showing the frames as they come, and\n"
    "                          name the frames that failed with their logs\n"
    "\n"
    "  -h, --help              show this help and exit\n"
    "      --version           show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the conversion or the render fails (with --slurm: when the\n"
    "job is refused, or with --wait when a frame is not written), 2 on a usage error, 130 when a\n"
    "render, or the following of a job, is interrupted.\n";

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char a = text[text.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

// True when an argument after an option can only be that option's value.
bool isPictureName(std::string_view text) {
    return text.size() > 4 && text[0] != '-' && endsWithIgnoringCase(text, ".png");
}

// The base name of every output file is the scene path without its last four characters, so a
// scene path always ends in ".pov".
std::string scenePathFor(std::string path) {
    if (!endsWithIgnoringCase(path, ".pov")) path += ".pov";
    return path;
}

std::string defaultScenePath(const std::string& drawing) {
    if (endsWithIgnoringCase(drawing, ".dxf")) return drawing.substr(0, drawing.size() - 4) + ".pov";
    return drawing + ".pov";
}

// An angle in degrees from 0 to 180, as a plain decimal number.
std::optional<double> parseAngle(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 180))
        return std::nullopt;
    return value;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "vellomar-cli: %s\nTry 'vellomar-cli --help' for more information.\n", message.c_str());
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    vellomar::CliOptions options;
    vellomar::RenderChoice render;
    vellomar::ClusterChoice cluster;
    std::string clusterOption; // the first option that only --slurm takes
    bool sceneGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("vellomar-cli %s\n", VELLOMAR_VERSION);
            return 0;
        } else if (arg == "-o" || arg == "--output") {
            if (!value(options.scene) || options.scene.empty())
                return usageError("option " + std::string(arg) + " needs a file name");
            sceneGiven = true;
        } else if (arg == "-n" || arg == "--name") {
            if (!value(options.objectName)) return usageError("option " + std::string(arg) + " needs a name");
            if (options.objectName.empty()) return usageError("the object name must not be empty");
        } else if (arg == "--font") {
            if (!value(options.conversion.fontFile)) return usageError("option --font needs a file name");
        } else if (arg == "--crease-angle") {
            std::string angle;
            if (!value(angle)) return usageError("option --crease-angle needs an angle in degrees");
            std::optional<double> parsed = parseAngle(angle);
            if (!parsed) return usageError("--crease-angle " + angle + ": give an angle from 0 to 180 degrees");
            options.conversion.creaseAngle = *parsed;
        } else if (arg == "--no-layer-textures") {
            options.conversion.layerTextures = false;
        } else if (arg == "--keep-texture-file") {
            options.conversion.newTextureFile = false;
        } else if (arg == "--keep-block-files") {
            options.conversion.newBlockFiles = false;
        } else if (arg == "--basic-output") {
            options.conversion.basicOutput = true;
        } else if (arg == "--blocks-only") {
            options.conversion.blockFileOnly = true;
        } else if (arg == "--render") {
            render.render = true;
            if (i + 1 < argc && isPictureName(argv[i + 1])) render.picture = argv[++i];
        } else if (arg == "--size") {
            std::string size;
            if (!value(size)) return usageError("option --size needs a size such as 800x600");
            std::optional<vellomar::render::RenderSettings> parsed = vellomar::parseRenderSize(size);
            if (!parsed) return usageError("--size " + size + ": give the width and height in pixels, such as 800x600");
            render.settings.width = parsed->width;
            render.settings.height = parsed->height;
        } else if (arg == "--frames") {
            render.render = render.frames = true;
            if (i + 1 < argc) {
                if (std::optional<vellomar::render::FrameRange> range = vellomar::parseFrameRange(argv[i + 1])) {
                    render.range = range;
                    ++i;
                }
            }
        } else if (arg == "--slurm") {
            cluster.slurm = true;
        } else if (arg == "--partition") {
            if (!value(cluster.partition) || cluster.partition.empty())
                return usageError("option --partition needs the name of a partition");
            if (clusterOption.empty()) clusterOption = arg;
        } else if (arg == "--frames-per-task") {
            std::string count;
            if (!value(count)) return usageError("option --frames-per-task needs a number");
            std::optional<int> parsed = vellomar::parseNumber(count);
            if (!parsed || *parsed < 1) return usageError("--frames-per-task " + count + ": give a number of frames, 1 or more");
            cluster.framesPerTask = *parsed;
            if (clusterOption.empty()) clusterOption = arg;
        } else if (arg == "--wait") {
            cluster.wait = true;
            if (clusterOption.empty()) clusterOption = arg;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + std::string(arg));
        } else if (options.drawing.empty()) {
            options.drawing = arg;
        } else {
            return usageError("only one drawing can be converted at a time");
        }
    }
    if (options.drawing.empty()) return usageError("no drawing given");
    if (render.render && options.conversion.blockFileOnly) return usageError("--render needs the scene file, which --blocks-only leaves out");
    if (!clusterOption.empty() && !cluster.slurm) return usageError(clusterOption + " works with --slurm");
    if (cluster.slurm && !render.frames) return usageError("--slurm renders the frames of an animation: add --frames");
    if (cluster.slurm && !render.picture.empty())
        return usageError("--slurm writes the frames beside the scene: leave out the picture name after --render");
    // With --slurm the nodes render: this machine needs sbatch, not POV-Ray.
    if (cluster.slurm && !vellomar::checkSlurmPresent(cluster.wait)) return kExitFailure;
    if (render.render && !cluster.slurm && !vellomar::checkRendererPresent()) return kExitFailure;
    options.scene = sceneGiven ? scenePathFor(options.scene) : defaultScenePath(options.drawing);

    vellomar::CliHost host(options, ::isatty(STDERR_FILENO) == 1);
    vellomar::ConversionState state;
    state.readPathMacro = vellomar::buildReadPathMacro();
    try {
        vellomar::RunResult result = vellomar::runConversion(options.drawing, options.conversion, state, host);
        host.finishProgress();
        std::printf("%s\n", result.status.c_str());
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            // The files are written; only the status could not be told.
            std::fprintf(stderr, "vellomar-cli: %s: converted, but the status cannot be written to standard output: %s\n",
                         options.drawing.c_str(), std::strerror(errno));
            return kExitFailure;
        }
        if (!render.render) return 0;
        bool terminal = ::isatty(STDERR_FILENO) == 1;
        int status = cluster.slurm ? vellomar::submitConverted(result.outputPath, render, cluster, terminal)
                                   : vellomar::renderConverted(result.outputPath, render, terminal);
        if (std::fflush(stdout) != 0) return kExitFailure;
        return status;
    } catch (const std::exception& error) {
        host.finishProgress();
        std::fprintf(stderr, "vellomar-cli: %s: %s\n", options.drawing.c_str(), error.what());
        return kExitFailure;
    }
}
