/*
 * Runs one conversion on the given bytes inside a temporary folder tree and aborts the process
 * when the run breaks a rule about files or errors. The bytes serve twice: as the drawing and as
 * the source of the run's options. The work folder is rebuilt first, then the tree is listed, the
 * conversion runs, and the tree is listed again for comparison. Nothing outside the work folder
 * may change, and a refused drawing must leave the work folder as it was too. The sandbox is
 * shared by all calls in the process, so calls must not overlap.
 */
#include "fuzz_conversion.h"

#include "foundation/conversion_options.h"
#include "foundation/errors.h"
#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"
#include "run/host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace vellomar::fuzzing {
namespace fs = std::filesystem;
namespace {

// Everything in a folder tree: a file's content, a link's target, "<folder>" for a folder.
using Listing = std::map<std::string, std::string>;

// A root that cannot be opened gives an empty listing. The folder leftOut is recorded as existing,
// but its contents are skipped.
Listing listing(const fs::path& root, const fs::path& leftOut = {}) {
    Listing out;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        if (!leftOut.empty() && path == leftOut) {
            it.disable_recursion_pending();
            out[path.string()] = "<folder>";
            continue;
        }
        // Links are tested first because is_directory follows them. Recording the target makes a
        // link replaced by a file show up as a change.
        if (it->is_symlink()) out[path.string()] = "-> " + fs::read_symlink(path).string();
        else if (it->is_directory()) out[path.string()] = "<folder>";
        else {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            out[path.string()] = content.str();
        }
    }
    return out;
}

// Returns an empty string when both listings agree, which the callers take as "nothing changed".
std::string difference(const Listing& before, const Listing& after) {
    std::string text;
    for (const auto& [path, content] : before) {
        auto found = after.find(path);
        if (found == after.end()) text += "  removed " + path + "\n";
        else if (found->second != content) text += "  changed " + path + "\n";
    }
    for (const auto& [path, content] : after)
        if (!before.contains(path)) text += "  added " + path + "\n";
    return text;
}

void writeFile(const fs::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Answers the converter's questions with fixed values, so a run never waits for a user.
class QuietHost : public Host {
public:
    explicit QuietHost(std::string scene) : scene_(std::move(scene)) {}
    void showStatus(std::string_view) override {}
    void processEvents() override {}
    void warn(std::string_view) override {}
    std::optional<std::string> askOutputPath(std::string_view) override { return scene_; }
    std::string askObjectName(std::string_view) override { return "fuzzobject"; }

private:
    std::string scene_;
};

// The sandbox of this process: made once, its work folder set up anew for every input.
struct Sandbox {
    fs::path root, work, outside, input;

    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "vellomar-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so root is taken from pattern
        // after the call.
        if (!::mkdtemp(pattern.data())) fail("cannot make the sandbox");
        root = pattern;
        work = root / "work";
        outside = root / "outside";
        input = root / "drawing" / "in.dxf";
        fs::create_directories(outside);
        fs::create_directories(input.parent_path());
        writeFile(outside / "victim", "a file outside the work folder");
        // Relative paths that escape the work folder land in the root, which is compared too.
        if (::chdir(root.c_str()) != 0) fail("cannot enter the sandbox");
    }
    // Runs at a normal exit. fail() aborts, which skips this and leaves the folder on disk.
    ~Sandbox() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // A library that the run keeps is an earlier run's; any other name of an output is a link out.
    void prepare(const uint8_t* data, size_t size, const ConversionOptions& options) {
        std::error_code ignored;
        fs::remove_all(work, ignored);
        fs::create_directories(work);
        writeFile(work / "f.pov", "an earlier scene");
        writeFile(work / "f.pov.bak", "an older scene");
        // Writing through one of these links would alter the victim file, which the comparison of
        // the root then reports. Removing the work folder deletes the links, not their target.
        for (const char* name : {"f.inc", "fc.path", "ft.path", "fs.path", "f.ini", "B.inc", "CHAIR.inc"})
            fs::create_symlink(outside / "victim", work / name);
        if (options.newTextureFile) fs::create_symlink(outside / "victim", work / "fT.inc");
        else writeFile(work / "fT.inc", "#include \"colors.inc\"\n#include \"textures.inc\"\n");
        // The drawing lies outside the work folder, so a run that alters its own input is reported
        // as well.
        writeFile(input, std::string_view(reinterpret_cast<const char*>(data), size));
    }
};

Sandbox& sandbox() {
    static Sandbox box;
    return box;
}

// The settings of the run, taken from the input so that each input keeps its own.
ConversionOptions optionsFor(const uint8_t* data, size_t size) {
    // Every byte enters the hash, so the same input gets the same options again and a failure can
    // be replayed.
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    ConversionOptions options;
    options.fontFile = "timrom.ttf"; // shipped with POV-Ray, so that text renders
    options.basicOutput = hash & 1;
    options.layerTextures = !(hash & 2);
    // False when all three bits are set, one pattern in eight. The options use separate bits: a
    // hash of 0x1C turns this one off and leaves newBlockFiles on and blockFileOnly off.
    options.newTextureFile = (hash & 0x1C) != 0x1C; // mostly written anew
    options.newBlockFiles = (hash & 0xE0) != 0xE0;
    options.blockFileOnly = (hash & 0x700) == 0x700;
    return options;
}

// Applies to completed and refused runs alike: temporary names and locks must be gone either way.
void requireNothingLeftBehind(const fs::path& work) {
    for (const auto& entry : fs::directory_iterator(work)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(".vellomar-") || name.ends_with(".lock")) fail("left behind in the work folder: " + name);
    }
}

} // namespace

void fail(const std::string& message) {
    std::fprintf(stderr, "\n==== vellomar fuzzing: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

Outcome convertInSandbox(const uint8_t* data, size_t size) {
    Sandbox& box = sandbox();
    const ConversionOptions options = optionsFor(data, size);
    box.prepare(data, size, options);
    // Taken after prepare, so the sandbox's own writing does not count as a change. The work
    // folder has a listing of its own because a completed run may change it.
    const Listing rootBefore = listing(box.root, box.work);
    const Listing workBefore = listing(box.work);

    Outcome outcome;
    outcome.folder = box.work.string();
    outcome.sceneFile = "f.pov";
    QuietHost host((box.work / "f.pov").string());
    ConversionState state;
    state.readPathMacro = buildReadPathMacro();
    try {
        outcome.converted = runConversion(box.input.string(), options, state, host).completed;
        if (!outcome.converted) fail("the run did not complete, with no error");
    } catch (const ConversionError&) {
        // a drawing the converter refuses, as it should: nothing may have changed
    } catch (const std::exception& error) {
        // Refusing a drawing is allowed, but just by ConversionError; another standard exception
        // ends the process here.
        fail(std::string("an exception that is no ConversionError: ") + error.what());
    }

    const std::string outsideChanges = difference(rootBefore, listing(box.root, box.work));
    if (!outsideChanges.empty()) fail("files outside the work folder changed:\n" + outsideChanges);
    requireNothingLeftBehind(box.work);
    if (!outcome.converted) {
        const std::string changes = difference(workBefore, listing(box.work));
        if (!changes.empty()) fail("a failed conversion changed the work folder:\n" + changes);
    }
    // A run for block files alone can complete without a scene, so converted is not enough to
    // expect one.
    outcome.sceneWritten = outcome.converted && !options.blockFileOnly;
    return outcome;
}

} // namespace vellomar::fuzzing
