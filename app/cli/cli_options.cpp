/*
 * Turns the program's arguments into a CommandLine and refuses wrong ones with a UsageError. The
 * table kOptions holds a row for each option, with its spelling, its kind of value and the
 * function that stores it. readCommandLine walks the arguments once, finds each option's row and
 * applies it, then checks the combination and settles the scene's path. checkCommandLineHere works
 * on that finished result, because it looks at folders and fonts on this machine. A name that is
 * not in the table goes to nearestOption for a suggestion.
 */
#include "cli_options.h"

#include "foundation/paths.h"
#include "output/font_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

namespace vellomar {
namespace {

// OptionalValue works for long names only: the branch for letters in readCommandLine demands a
// value of whatever is not Nothing. An option with a letter therefore has to be Nothing or Value,
// as those in the table are.
enum class Takes { Nothing, Value, OptionalValue };

// One option: its long name, its letter (0 for none), whether it takes a value, the words that
// name that value in messages, and what it does with the value.
struct OptionSpec {
    // Without its dashes, since readCommandLine strips them before it searches.
    std::string_view name;
    char letter;
    Takes takes;
    // Completes sentences such as "option -o needs a file name", so it carries its own article
    // where it needs one. Empty for an option without a value.
    std::string_view valueWords;
    // For an optional value: whether the argument after the option is its value.
    bool (*isValue)(std::string_view next);
    // spelled is the option as the user wrote it, "-o" or "--output", so that a message repeats
    // the user's own form. For an optional value, an empty value means that none was given.
    void (*apply)(CommandLine& command, const std::string& spelled, const std::string& value);
};

// An argument after --wires is its radius when it begins as a number does (never a drawing's name).
bool looksLikeRadius(std::string_view text) {
    // Only the first character counts. "2,5" is therefore taken as the radius, and --wires then
    // refuses it with a message about radii, where it would otherwise pass for a drawing.
    return !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
}

// An angle in degrees from 0 to 180, as a plain decimal number.
std::optional<double> parseAngle(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the whole text must have been
    // read: "45deg" stops after 45 and is refused. The range is written as a negated condition so
    // that "nan", which from_chars accepts, fails as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 180))
        return std::nullopt;
    return value;
}

// An argument after --render is its picture only when nothing else can be meant by it.
bool isPictureName(std::string_view text) {
    // In "--render house.dxf" the name stays free to be the drawing. A picture with another ending
    // has to be written --render=NAME, which does not pass through here. The length keeps a bare
    // ".png" from counting as a name.
    return text.size() > 4 && text[0] != '-' && endsWithIgnoringCase(text, ".png");
}

// "9-3", "5-8", "12": what can only be meant as frames, right or wrong, never a drawing's name.
bool looksLikeFrames(std::string_view text) {
    // The text has to start with a digit, so an option or a negative number after --frames is left
    // alone. A lone "12" passes, and frameRange then explains the form that is wanted.
    return !text.empty() && text[0] >= '0' && text[0] <= '9' &&
           text.find_first_not_of("0123456789-") == std::string_view::npos;
}

// Returns a range with 1 <= first <= last, which CliHost::checkBeforeWriting relies on when it
// compares only the last frame.
render::FrameRange frameRange(const std::string& spelled, const std::string& text) {
    std::string shown = spelled + " " + text;
    size_t dash = text.find('-');
    std::optional<int> first, last;
    // The cut is at the first dash: "5-8" gives 5 and 8. In "5-8-9" the rest is "8-9", which
    // parseNumber refuses, so last stays empty. That case, "5-" and a text without a dash all end
    // in the message about FIRST-LAST.
    if (dash != std::string::npos) {
        first = parseNumber(std::string_view(text).substr(0, dash));
        last = parseNumber(std::string_view(text).substr(dash + 1));
    }
    if (!first || !last)
        throw UsageError(shown + ": give the frames as FIRST-LAST, such as 5-8 (5-5 for frame 5 alone)");
    if (*first < 1) throw UsageError(shown + ": the frames of an animation are counted from 1");
    if (*first > *last)
        throw UsageError(shown + ": the first frame comes after the last; write " + std::to_string(*last) + "-" +
                         std::to_string(*first));
    return {*first, *last};
}

// More POV-Rays side by side than any machine has processors for.
constexpr int kMaxJobs = 4096;

// The first option that only --slurm takes, for the message when --slurm is missing.
void noteClusterOption(CommandLine& command, const std::string& spelled) {
    // Later ones do not replace it, so the message names the option that the user wrote first.
    if (command.clusterOption.empty()) command.clusterOption = spelled;
}

void readView(CommandLine& c, const std::string& spelled, const std::string& value) {
    // A problem comes back as text and is thrown here like the other wrong values. What the view
    // options mean together is settled only after the last argument, by settleView.
    if (std::optional<std::string> problem = readViewOption(spelled, value, c.view)) throw UsageError(*problem);
}

// A row is all that the parser and the suggestions need to know an option. A row with
// OptionalValue must have an isValue function, since it is called without a test for null. The
// order matters in one place: of two options equally near to a typed name, nearestOption takes the
// earlier.
const OptionSpec kOptions[] = {
    {"output", 'o', Takes::Value, "a file name", nullptr,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         if (value.empty()) throw UsageError("option " + spelled + " needs a file name");
         // Kept as typed for now; readCommandLine passes it through scenePathFor at the end.
         // sceneGiven tells it to do that instead of deriving a path from the drawing.
         c.options.scene = value;
         c.sceneGiven = true;
     }},
    {"name", 'n', Takes::Value, "a name", nullptr,
     [](CommandLine& c, const std::string&, const std::string& value) {
         if (value.empty()) throw UsageError("the object name must not be empty");
         c.options.objectName = value;
     }},
    {"no-layer-textures", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.options.conversion.layerTextures = false; }},
    {"keep-texture-file", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.options.conversion.newTextureFile = false; }},
    {"keep-block-files", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.options.conversion.newBlockFiles = false; }},
    {"blocks-only", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.options.conversion.blockFileOnly = true; }},
    {"basic-output", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.options.conversion.basicOutput = true; }},
    {"font", 0, Takes::Value, "a file name", nullptr,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         if (value.empty()) throw UsageError("option " + spelled + " needs a file name");
         // POV-Ray reads a file name literally, without escapes: a quote would end it.
         if (value.find('"') != std::string::npos)
             throw UsageError(spelled + " " + value +
                              ": POV-Ray cannot read a font file name with a double quote in it; rename the file or "
                              "copy it under a name without one");
         c.options.conversion.fontFile = value;
         // checkCommandLineHere looks for the font only when this is set, so a font the user did
         // not choose does not stop the run.
         c.fontGiven = true;
     }},
    {"wires", 0, Takes::OptionalValue, "a radius", looksLikeRadius,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         c.options.conversion.wires = true;
         // --wires alone turns the wires on and leaves the radius as it was.
         if (value.empty()) return;
         double radius = 0;
         auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), radius);
         // The negated comparison refuses NaN together with 0 and negative numbers, and the upper
         // limit refuses infinity. from_chars can read both "nan" and "inf" without an error.
         if (error != std::errc() || end != value.data() + value.size() || !(radius > 0) || radius > 1e300)
             throw UsageError(spelled + " " + value + ": give the tubes' radius in drawing units, more than 0");
         c.options.conversion.wireRadius = radius;
     }},
    {"crease-angle", 0, Takes::Value, "an angle in degrees", nullptr,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         std::optional<double> angle = parseAngle(value);
         if (!angle) throw UsageError(spelled + " " + value + ": give an angle from 0 to 180 degrees");
         c.options.conversion.creaseAngle = *angle;
     }},
    {"render", 0, Takes::OptionalValue, "a picture name", isPictureName,
     [](CommandLine& c, const std::string&, const std::string& value) {
         c.render.render = true;
         if (!value.empty()) c.render.picture = value;
     }},
    {"size", 0, Takes::Value, "a size such as 800x600", nullptr,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         std::optional<render::RenderSettings> parsed = parseRenderSize(value);
         if (!parsed)
             throw UsageError(spelled + " " + value + ": give the width and height in pixels, such as 800x600");
         c.render.settings.width = parsed->width;
         c.render.settings.height = parsed->height;
     }},
    {"frames", 0, Takes::OptionalValue, "frames such as 5-8", looksLikeFrames,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         // --frames includes --render, so the rules in checkCombinations that ask about a render,
         // such as the one against --blocks-only, hold for it too.
         c.render.render = c.render.frames = true;
         if (!value.empty()) c.render.range = frameRange(spelled, value);
     }},
    {"jobs", 'j', Takes::Value, "a number", nullptr,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         std::optional<int> parsed = parseNumber(value);
         if (!parsed || *parsed < 1 || *parsed > kMaxJobs)
             throw UsageError(spelled + " " + value + ": give the number of POV-Rays to run side by side, 1 to " +
                              std::to_string(kMaxJobs));
         // At least 1 here, which also marks the option as given: checkCombinations tests for jobs
         // > 0.
         c.render.jobs = *parsed;
     }},
    {"slurm", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.cluster.slurm = true; }},
    {"partition", 0, Takes::Value, "the name of a partition", nullptr,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         if (value.empty()) throw UsageError("option " + spelled + " needs the name of a partition");
         c.cluster.partition = value;
         noteClusterOption(c, "--partition");
     }},
    {"frames-per-task", 0, Takes::Value, "a number", nullptr,
     [](CommandLine& c, const std::string& spelled, const std::string& value) {
         std::optional<int> parsed = parseNumber(value);
         if (!parsed || *parsed < 1) throw UsageError(spelled + " " + value + ": give a number of frames, 1 or more");
         c.cluster.framesPerTask = *parsed;
         noteClusterOption(c, "--frames-per-task");
     }},
    {"wait", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) {
         c.cluster.wait = true;
         noteClusterOption(c, "--wait");
     }},
    {"view", 0, Takes::Value, kViewWords, nullptr, readView},
    {"camera", 0, Takes::Value, kPointWords, nullptr, readView},
    {"look-at", 0, Takes::Value, kPointWords, nullptr, readView},
    {"help", 'h', Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.help = true; }},
    {"version", 0, Takes::Nothing, "", nullptr,
     [](CommandLine& c, const std::string&, const std::string&) { c.version = true; }},
};

// Names match only in full: "--out" is not taken for --output, though nearestOption then suggests
// it.
const OptionSpec* findLong(std::string_view name) {
    for (const OptionSpec& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// The rows without a letter hold 0, so they are passed over and cannot match a zero character in
// an argument.
const OptionSpec* findLetter(char letter) {
    for (const OptionSpec& option : kOptions)
        if (option.letter != 0 && option.letter == letter) return &option;
    return nullptr;
}

// Letters changed, added, left out or swapped with a neighbour (optimal string alignment).
size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i letters of a and the first j letters of b. The
    // extra row and column stand for the empty beginning, and the last corner holds the answer.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    // From i letters to none takes i removals; the next loop does the same for additions.
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three ways to get here are leaving out a letter of a, adding one of b, or
            // changing one into the other, which is free when they are equal.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two neighbours that are crossed over cost 1 together. For "wiat" and "wait" this
            // applies at i = j = 3: d[1][1] + 1 = 1, where two changes would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// A value that begins with "-" is written --name=-value or -o-value, so that a value left out is
// not taken from the option after it.
bool valueFollows(const std::vector<std::string>& arguments, size_t option) {
    if (option + 1 >= arguments.size()) return false;
    const std::string& next = arguments[option + 1];
    // An empty argument or a lone "-" does count as a value. readCommandLine draws the same line
    // at two characters when it tells options from drawings.
    return next.size() < 2 || next[0] != '-';
}

// spelled is shown as the user typed it; name, without its dashes, is what the search compares.
// Since this never returns, callers may use their option pointer afterwards without another test.
[[noreturn]] void unknownOption(std::string_view spelled, std::string_view name) {
    std::string message = "unknown option " + std::string(spelled);
    std::string near = nearestOption(name);
    if (!near.empty()) message += "; did you mean --" + near + "?";
    throw UsageError(message);
}

std::string defaultScenePath(const std::string& drawing) {
    // The ending's 4 characters are replaced and the folder is kept, so the scene lands beside the
    // drawing: "plans/house.DXF" gives "plans/house.pov". A name with another ending keeps it:
    // "house.txt" gives "house.txt.pov".
    if (endsWithIgnoringCase(drawing, ".dxf")) return drawing.substr(0, drawing.size() - 4) + ".pov";
    return drawing + ".pov";
}

// How the options go together, once all are read.
void checkCombinations(const CommandLine& c) {
    // The first rule broken is the one reported, so the order decides what the user hears. With
    // --slurm and --jobs but no --frames, for instance, the missing --frames is named first.
    if (c.options.drawing.empty()) throw UsageError("no drawing given: name the DXF file to convert");
    if (c.render.render && c.options.conversion.blockFileOnly)
        throw UsageError("--render needs the scene file, which --blocks-only leaves out");
    if (!c.clusterOption.empty() && !c.cluster.slurm) throw UsageError(c.clusterOption + " works with --slurm");
    if (c.cluster.slurm && !c.render.frames) throw UsageError("--slurm renders the frames of an animation: add --frames");
    if (c.cluster.slurm && !c.render.picture.empty())
        throw UsageError("--slurm writes the frames beside the scene: leave out the picture name after --render");
    if (c.render.jobs > 0 && !c.render.frames) throw UsageError("--jobs sets how many frames render at once: add --frames");
    if (c.render.jobs > 0 && c.cluster.slurm)
        throw UsageError("--jobs counts the POV-Rays on this machine; with --slurm the cluster runs the frames");
}

// The folder a path names its file in, as the system reads it.
std::filesystem::path folderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "house.pov" has an empty parent path, which names no folder that could
    // be tested; "." stands for the current one.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

void requireFolder(const std::string& path, const std::string& what, const std::string& option) {
    std::filesystem::path folder = folderOf(path);
    std::error_code error;
    // The overloads with an error code do not throw a filesystem_error. A folder that cannot be
    // examined gives false and ends in the UsageError below.
    if (std::filesystem::is_directory(folder, error)) return;
    // Asked only to choose the wording: a file may stand where the folder should be.
    bool there = std::filesystem::exists(folder, error);
    throw UsageError("the folder " + folder.string() + " of " + what + " " + path +
                     (there ? " is not a folder" : " does not exist") + ": create it first, or name another with " +
                     option);
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    CommandLine command;
    // Set by a bare "--"; from then on each argument is a drawing, even one that begins with "-".
    bool optionsEnded = false;
    std::vector<std::string> drawings;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        bool hasNext = i + 1 < arguments.size();
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            drawings.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with("--")) {
            // Only the first "=" separates, so a value may contain others.
            size_t equals = arg.find('=');
            // The position counts from the start of the argument but the name starts after two
            // dashes: in "--size=800x600" the "=" is at 6, and 6 - 2 = 4 characters give "size".
            std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const OptionSpec* option = findLong(name);
            if (!option) unknownOption(arg.substr(0, equals), name);
            std::string spelled = "--" + name;
            if (equals != std::string::npos) {
                std::string value = arg.substr(equals + 1);
                if (option->takes == Takes::Nothing) throw UsageError("option " + spelled + " takes no value");
                // This holds for optional values too: whoever wants none leaves out the "=" as
                // well. The apply functions can therefore read an empty optional value as one not
                // given.
                if (value.empty())
                    throw UsageError("option " + spelled + "= needs " + std::string(option->valueWords) + " after the \"=\"");
                option->apply(command, spelled, value);
            } else if (option->takes == Takes::Value) {
                if (!valueFollows(arguments, i))
                    throw UsageError("option " + spelled + " needs " + std::string(option->valueWords));
                // Stepping i past the value keeps the loop from reading it again as a drawing.
                option->apply(command, spelled, arguments[++i]);
            } else if (option->takes == Takes::OptionalValue && hasNext && option->isValue(arguments[i + 1])) {
                option->apply(command, spelled, arguments[++i]);
            } else {
                // A flag, or an optional value left out. The next argument is not consumed, so the
                // loop reads it as a drawing or an option of its own.
                option->apply(command, spelled, "");
            }
        } else {
            // "-oVALUE", "-o VALUE", "-h"; a long name with one dash ("-output") is not taken apart.
            if (findLong(arg.substr(1)))
                throw UsageError("unknown option " + arg + "; did you mean -" + arg + "?");
            const OptionSpec* option = findLetter(arg[1]);
            if (!option) unknownOption(arg, arg.substr(1));
            std::string spelled = arg.substr(0, 2);
            if (option->takes == Takes::Nothing) {
                // Letters cannot be run together behind one dash: "-hx" is an unknown option, not
                // -h and another.
                if (arg.size() > 2) unknownOption(arg, arg.substr(1));
                option->apply(command, spelled, "");
            } else if (arg.size() > 2) {
                // Everything behind the letter is the value, so "-j4" passes "4" and the value may
                // begin with a dash.
                option->apply(command, spelled, arg.substr(2));
            } else {
                if (!valueFollows(arguments, i))
                    throw UsageError("option " + spelled + " needs " + std::string(option->valueWords));
                option->apply(command, spelled, arguments[++i]);
            }
        }
    }
    // Returning before the remaining checks lets --help work without a drawing. The scene's path
    // is not settled in this case, so the caller has to act on help and version first. A wrong
    // option elsewhere on the line has already thrown.
    if (command.help || command.version) return command;
    if (drawings.size() > 1)
        throw UsageError("only one drawing can be converted at a time, and " + drawings[0] + " and " + drawings[1] +
                         " were both given");
    if (!drawings.empty()) command.options.drawing = drawings.front();
    checkCombinations(command);
    if (std::optional<std::string> problem = settleView(command.view, command.options.conversion))
        throw UsageError(*problem);
    // Done last because the default is derived from the drawing, which may come after the options
    // on the line.
    command.options.scene =
        command.sceneGiven ? scenePathFor(command.options.scene) : defaultScenePath(command.options.drawing);
    return command;
}

void checkCommandLineHere(const CommandLine& command) {
    requireFolder(command.options.scene, "the scene", "-o");
    // With --slurm the frames are rendered by the cluster's nodes, so what POV-Ray finds on this
    // machine says nothing about them and the font is not looked for.
    bool renderHere = command.render.render && !command.cluster.slurm;
    if (renderHere && !command.render.picture.empty()) requireFolder(command.render.picture, "the picture", "--render");
    const std::string& font = command.options.conversion.fontFile;
    // The scene's folder goes along because a font may lie beside the scene.
    if (renderHere && command.fontGiven && !povrayFindsFont(font, folderOf(command.options.scene).string()))
        throw UsageError("--font " + font +
                         ": POV-Ray cannot open this font file here (looked for as a path, beside the scene and "
                         "among POV-Ray's own fonts), so the text would not render; name a font file that is "
                         "there, or one that POV-Ray ships, such as " +
                         std::string(kShippedFont));
}

std::string nearestOption(std::string_view typed) {
    if (typed.empty()) return {};
    // One the typed name begins, if only one.
    const OptionSpec* begun = nullptr;
    // A beginning settles it only when it fits one option. "out" fits output alone, but "frame"
    // begins both frames and frames-per-task, so it goes on to the distances and finds frames, one
    // letter away.
    int begunCount = 0;
    for (const OptionSpec& option : kOptions) {
        if (option.name.starts_with(typed)) {
            begun = &option;
            ++begunCount;
        }
    }
    if (begunCount == 1) return std::string(begun->name);
    // Else the nearest, if near enough to be a slip of the fingers.
    size_t allowed = typed.size() <= 4 ? 1 : 2;
    const OptionSpec* nearest = nullptr;
    // Starting one above the limit makes the test below refuse whatever is too far off. For
    // "ouput", with 5 letters, the limit is 2 and best starts at 3; output, at distance 1, is then
    // taken.
    size_t best = allowed + 1;
    for (const OptionSpec& option : kOptions) {
        size_t distance = editDistance(typed, option.name);
        if (distance < best) {
            best = distance;
            nearest = &option;
        }
    }
    // Still null when no option came within the limit; unknownOption then leaves out its question.
    return nearest ? std::string(nearest->name) : std::string();
}

} // namespace vellomar
