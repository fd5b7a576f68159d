// vellomar-cli: converts a DXF drawing into POV-Ray scene files without any dialog.
#include "cli_cluster.h"
#include "cli_host.h"
#include "cli_options.h"
#include "cli_render.h"
#include "exit_status.h"
#include "signal_watch.h"

#include "foundation/conversion_options.h"
#include "foundation/paths.h"
#include "output/font_file.h"
#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"
#include "foundation/errors.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef VELLOMAR_VERSION
// Stands in when the build defines no version, so that --version still has something to print.
#define VELLOMAR_VERSION "0.0"
#endif

namespace {

using vellomar::kExitFailure;
using vellomar::kExitUsage;

// The defaults and exit statuses named here are plain text, tied to no constant: a change to
// kExitUsage or to the default picture size has to be made here as well. The compiler joins the
// pieces without adding anything between them, so each line must carry its own \n.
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
    "A value follows its option in any of the usual forms: --output=SCENE.pov, --output SCENE.pov,\n"
    "-oSCENE.pov or -o SCENE.pov; one that begins with \"-\" is joined to it (--output=-a.pov).\n"
    "\"--\" ends the options: what follows is the drawing, whatever it begins with.\n"
    "\n"
    "options:\n"
    "  -o, --output=SCENE.pov  scene file to write, in a folder that exists (default: the\n"
    "                          drawing's path with .pov)\n"
    "  -n, --name NAME         name under which the drawing is declared (default: defaultobject)\n"
    "      --no-layer-textures objects carry no surface line of their layer\n"
    "      --keep-texture-file do not write the texture library anew (use the existing one)\n"
    "      --keep-block-files  do not write the block files anew (use the existing ones)\n"
    "      --blocks-only       write the include and block files, but no scene file\n"
    "      --basic-output      write the basic output: only 3DFACEs, polygon meshes, block references\n"
    "                          and the program's own objects, as the basic rules write them (no\n"
    "                          default view, layer colours 10 to 255 white, no entity colours)\n"
    "      --font FILE         font file of text objects (default: c:\\windows\\fonts\\arial.ttf; a\n"
    "                          render here uses timrom.ttf, a font POV-Ray ships, where that is\n"
    "                          missing, and a font named for a render here must be one POV-Ray opens)\n"
    "      --wires [RADIUS]    draw lines, arcs, circles, polylines and splines as thin tubes also\n"
    "                          when the drawing has surfaces (without surfaces they are drawn\n"
    "                          anyway); RADIUS in drawing units (default: a 400th of the drawing)\n"
    "      --crease-angle DEG  shade meshes smooth across edges whose faces meet at less than DEG\n"
    "                          degrees, sharp beyond (default: 30; 0 shades every face flat)\n"
    "      --view VIEW         the scene's camera: a standard view framed on what is drawn, one of\n"
    "                          top, front, side (from the east), iso-se, iso-sw, iso-ne, iso-nw\n"
    "      --camera X,Y,Z --look-at X,Y,Z\n"
    "                          the scene's camera at a point, looking at another (in the drawing's\n"
    "                          coordinates; --camera=-5,0,2 for a point that begins with a minus),\n"
    "                          its angle taking in what is drawn. Either replaces the default view,\n"
    "                          and a camera the drawing has of its own\n"
    "\n"
    "rendering, with POV-Ray run in the scene's folder:\n"
    "      --render [PICTURE.png]  render the scene after converting it (default: SCENE.png)\n"
    "      --size WxH          size of the picture (default: 800x600, antialiased)\n"
    "      --frames [FIRST-LAST]  render the frames of the drawing's camera animation through\n"
    "                          SCENE.ini, single-threaded POV-Rays side by side:\n"
    "                          SCENE01.png ... (or PICTURE01.png ...); FIRST-LAST renders a part\n"
    "                          (--frames=5-8 or --frames 5-8)\n"
    "  -j, --jobs N            with --frames: N POV-Rays at a time (default: three per processor\n"
    "                          this program may use, as many as the free memory holds)\n"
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
    "Exit status: 0 on success; 1 when the conversion or the render fails, a file cannot be written\n"
    "(a full disk, a file too large) or, with --slurm, the job is refused or, with --wait, a frame is\n"
    "not written; 2 on a usage error: an unknown option, a value that cannot be, a folder that is not\n"
    "there, frames the drawing does not have, found before any file is written; 130 when a render,\n"
    "or the following of a job, is interrupted.\n";

// Returns the status instead of calling exit, so that the objects in main are still destroyed on
// the way out. The message goes to standard error and leaves redirected output free of it.
int usageError(const std::string& message) {
    std::fprintf(stderr, "vellomar-cli: %s\nTry 'vellomar-cli --help' for more information.\n", message.c_str());
    return kExitUsage;
}

// Where the default font is not on this machine, a render here writes the text in a font POV-Ray
// ships; said once the drawing turns out to hold text.
void noteFontFallback(const vellomar::ConversionState& state, const std::string& font) {
    // textObjects has its count only after the conversion, so this must not be called earlier. A
    // font still equal to the default means that no replacement was made, and without text objects
    // the replacement would not show.
    if (state.textObjects == 0 || font == vellomar::kDefaultFontFile) return;
    std::fprintf(stderr,
                 "vellomar-cli: warning: the text objects are written in %s, a font that POV-Ray ships, because the "
                 "default font %s is not on this machine (--font names another)\n",
                 font.c_str(), std::string(vellomar::kDefaultFontFile).c_str());
}

} // namespace

// Works in stages: read the command line, check what this machine needs, convert, then render here
// or submit to the cluster. The checks for sbatch and POV-Ray return before the conversion starts,
// so a missing program costs no conversion and changes no scene file.
int main(int argc, char** argv) {
    // A file over the size limit (ulimit -f) is a write that fails, said and cleaned up as any
    // file error, rather than a signal that ends the program mid-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // From here on the first Ctrl-C no longer ends the program; it only sets a flag that has to be
    // asked for through caughtSignal(). A long step added to main must ask for it, or it will run
    // on until a second Ctrl-C.
    vellomar::watchSignals();
    // Declared outside the try block because options, render and cluster below are references into
    // it and are used until main returns.
    vellomar::CommandLine command;
    try {
        // The program's own name in argv[0] is left out: "vellomar-cli a.dxf -n house" gives the
        // three strings a.dxf, -n and house.
        command = vellomar::readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        // Help and version are answered before checkCommandLineHere, so they do not depend on what
        // that finds on this machine. When both are asked for, help wins.
        if (command.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (command.version) {
            std::printf("vellomar-cli %s\n", VELLOMAR_VERSION);
            return 0;
        }
        vellomar::checkCommandLineHere(command);
    } catch (const vellomar::UsageError& error) {
        return usageError(error.what());
    }
    // Not const, unlike the two below: the font file may still be replaced before the conversion
    // reads it.
    vellomar::CliOptions& options = command.options;
    const vellomar::RenderChoice& render = command.render;
    const vellomar::ClusterChoice& cluster = command.cluster;
    // With --slurm the nodes render: this machine needs sbatch, not POV-Ray.
    if (cluster.slurm && !vellomar::checkSlurmPresent(cluster.wait)) return kExitFailure;
    // With --render and --slurm together this is false, which skips the search for POV-Ray, the
    // replacement of the font and the note about it.
    bool renderHere = render.render && !cluster.slurm;
    if (renderHere && !vellomar::checkRendererPresent()) return kExitFailure;
    // Must come before runConversion, which is handed the font file with the other conversion
    // options. A font named with --font stays as given, and with --slurm the default stays too,
    // since the text is then not drawn on this machine.
    if (renderHere && !command.fontGiven)
        options.conversion.fontFile = vellomar::defaultFontHere(vellomar::getFolderPart(options.scene));

    // The test is on standard error, so sending standard output to a file does not change its
    // answer.
    vellomar::CliHost host(options, ::isatty(STDERR_FILENO) == 1);
    // The host has to know of the frames before runConversion is given it. An empty range stands
    // for --frames without FIRST-LAST.
    if (render.frames) host.expectFrames(render.range);
    // Lives outside the try block's conversion call because noteFontFallback reads its count of
    // text objects afterwards.
    vellomar::ConversionState state;
    state.readPathMacro = vellomar::buildReadPathMacro();
    try {
        vellomar::RunResult result = vellomar::runConversion(options.drawing, options.conversion, state, host);
        // The progress display ends before anything else is printed. Both catch blocks below do
        // the same, since an exception can arrive while it is still showing.
        host.finishProgress();
        std::printf("%s\n", result.status.c_str());
        // A signal while the files were put in place: they are whole, and nothing more is done.
        if (int signal = vellomar::caughtSignal()) {
            // Standard output is buffered when it goes to a file, so without this flush the status
            // could land after the message on standard error when both go to the same place. A
            // failed flush is ignored here: the signal decides the exit status.
            std::fflush(stdout);
            std::fprintf(stderr, "vellomar-cli: %s: stopped by %s after the conversion had put its files in place\n",
                         options.drawing.c_str(), vellomar::signalName(signal).c_str());
            return vellomar::exitStatusForSignal(signal);
        }
        // printf may only have filled the buffer, so a full disk can show up as late as this
        // flush. ferror also catches a write that failed earlier, when nothing is left to flush.
        // Either way no render or submission is started.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            // The files are written; only the status could not be told.
            std::fprintf(stderr, "vellomar-cli: %s: converted, but the status cannot be written to standard output: %s\n",
                         options.drawing.c_str(), std::strerror(errno));
            return kExitFailure;
        }
        if (renderHere && !command.fontGiven) noteFontFallback(state, options.conversion.fontFile);
        // The scene files are in place from here on, so a render or submission that fails leaves a
        // finished conversion behind.
        if (!render.render) return 0;
        bool terminal = ::isatty(STDERR_FILENO) == 1;
        // Both calls give back an exit status, which main passes on. An exception from either one
        // ends in the catch blocks below, as one from the conversion does.
        int status = cluster.slurm ? vellomar::submitConverted(result, render, cluster, terminal)
                                   : vellomar::renderConverted(result, render, terminal);
        // Rendering and submitting may print more, so the output is flushed and checked again. A
        // failure here replaces whatever status they returned, even 130, with 1.
        if (std::fflush(stdout) != 0) return kExitFailure;
        return status;
    } catch (const vellomar::UsageError& error) {
        host.finishProgress();
        // UsageError is also a std::exception, so its handler must stay ahead of the general one;
        // in the other order a usage problem found this late would end with 1 instead of 2.
        return usageError(error.what());
    } catch (const std::exception& error) {
        host.finishProgress();
        // The exception alone does not tell an interruption from a real failure, so the flag is
        // asked first. Without this a conversion stopped by Ctrl-C would end with 1 instead of
        // 130.
        if (int signal = vellomar::caughtSignal()) {
            std::fprintf(stderr, "vellomar-cli: %s: stopped by %s before the conversion ended: no file was changed\n",
                         options.drawing.c_str(), vellomar::signalName(signal).c_str());
            return vellomar::exitStatusForSignal(signal);
        }
        std::fprintf(stderr, "vellomar-cli: %s: %s\n", options.drawing.c_str(), error.what());
        return kExitFailure;
    }
}
