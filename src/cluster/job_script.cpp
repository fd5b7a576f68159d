/*
 * Builds the text of the shell script that a Slurm array runs for its frames, and reads the table
 * of tasks back out of such a script. jobScriptText joins fixed blocks of shell with lines made
 * from the JobScript; the blocks share shell variables, so their order matters: a variable or
 * function is set before the block that uses it. Values from outside pass through shellQuoted or
 * sbatchLine on their way into assignments, arguments and #SBATCH lines. The table, the marker and
 * the scene= and settings= lines are also read by the code that looks for queued jobs, so their
 * form must change on both sides together.
 */
#include "cluster/job_script.h"

#include "render/povray_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vellomar::cluster {
namespace {

// Plain ASCII ranges, independent of the locale: a space, a quote, a dollar sign or a byte of a
// non-ASCII letter is not literal and sends the whole word into quotes.
bool isLiteral(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

// all_of holds for an empty range, so the empty word needs its own test: unquoted it would vanish
// from a command line.
bool isLiteralWord(std::string_view word) { return !word.empty() && std::all_of(word.begin(), word.end(), isLiteral); }

// Joins with one space and none at the ends, {3, 7, 11} giving "3 7 11"; parseTaskTable rejects a
// row with a doubled space.
std::string spaced(const std::vector<int>& frames) {
    std::string text;
    for (int frame : frames) {
        if (!text.empty()) text += ' ';
        text += std::to_string(frame);
    }
    return text;
}

// The comments hold no name from outside: a line break in one would end the comment.
constexpr std::string_view kHeader =
    "# One task of a Slurm job array that renders frames of an animation with POV-Ray, written by\n"
    "# vellomar-cli, which submits it with sbatch; the #SBATCH lines above hold its settings, so that\n"
    "# sbatch submits it again by hand. Task N renders the frames that the table below gives it, one\n"
    "# POV-Ray run per frame, so that a frame that fails does not stop the rest of its task. Each\n"
    "# picture is written under a temporary name, on the node's own disk ($TMPDIR) where it has one,\n"
    "# and takes its name in the scene's folder once complete; the signals Slurm sends before it kills\n"
    "# a task take the temporary files away. The scene's folder must be on a file system that every\n"
    "# node sees at the same path. Programs are named by the paths found where the job was submitted.\n"
    "\n";

// Needs $setup assigned before it. The file is sourced in the script's own shell, so its PATH and
// variables last; the assignments that jobScriptText writes after this block replace what it may
// have set under the same names.
constexpr std::string_view kSetup =
    "host=${SLURMD_NODENAME:-$(uname -n)}\n"
    "# The node's own setup (module load and the like), before anything else.\n"
    "if [ -n \"$setup\" ]; then\n"
    "    if [ ! -r \"$setup\" ]; then\n"
    "        echo \"vellomar: the setup file $setup is not there on $host\" >&2\n"
    "        exit 1\n"
    "    fi\n"
    "    if ! . \"$setup\"; then\n"
    "        echo \"vellomar: the setup file $setup failed on $host\" >&2\n"
    "        exit 1\n"
    "    fi\n"
    "fi\n"
    "\n";

// Starts with the default branch of the case that jobScriptText opens, and closes it. $work stays
// "." unless TMPDIR is an absolute path of plain characters and mkdir makes a new folder there;
// without -p, mkdir fails on one that exists, so a folder made by something else is not taken
// over. The names under $part are those that leftoverJob in queued_jobs.cpp recognises, which lets
// files of a killed task be removed later.
constexpr std::string_view kTaskCheck =
    "*) echo \"vellomar: task ${SLURM_ARRAY_TASK_ID:-(none)} has no frames in this job script\" >&2; exit 1 ;;\n"
    "esac\n"
    "\n"
    "# A POV-Ray that the setup file puts on the PATH is the one to run.\n"
    "if [ -n \"$setup\" ] && found=$(command -v povray); then povray=$found; fi\n"
    "if ! cd \"$scene\"; then\n"
    "    echo \"vellomar: the scene's folder $scene is not there on $host: it must be on a file system the nodes share\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "if [ ! -r \"$scenefile\" ]; then\n"
    "    echo \"vellomar: the scene $scenefile cannot be read on $host\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "for program in \"$mv\" \"$rm\" \"$cp\" \"$mkdir\"; do\n"
    "    if ! command -v \"$program\" >/dev/null 2>&1; then\n"
    "        echo \"vellomar: $program, found where the job was submitted, is not there on $host\" >&2\n"
    "        exit 1\n"
    "    fi\n"
    "done\n"
    "if ! command -v \"$povray\" >/dev/null 2>&1; then\n"
    "    echo \"vellomar: POV-Ray is not installed on $host: there is no program $povray to run\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "\n"
    "# POV-Ray writes its picture into $work, under a name that its options take as it is; the\n"
    "# temporary files of this task start with $part, there and in the scene's folder.\n"
    "job=${SLURM_ARRAY_JOB_ID:-$$}_${SLURM_ARRAY_TASK_ID}\n"
    "part=.vellomar-task-$job-part\n"
    "work=.\n"
    "case ${TMPDIR:-} in\n"
    "/*[!A-Za-z0-9._/-]*) ;;\n"
    "/*) if [ -d \"$TMPDIR\" ] && \"$mkdir\" -m 700 -- \"$TMPDIR/vellomar-$job\" 2>/dev/null; then work=$TMPDIR/vellomar-$job; fi ;;\n"
    "esac\n"
    "cleanUp() {\n"
    "    \"$rm\" -f -- \"$part\"*\n"
    "    if [ \"$work\" != . ]; then \"$rm\" -rf -- \"$work\"; fi\n"
    "}\n";

// Slurm signals a job that it cancels, or whose time is up, before it kills it: the program that
// runs in the background ($pid) is stopped, the script's cleanUp takes its temporary files away.
constexpr std::string_view kStop =
    "pid=''\n"
    "stop() {\n"
    "    if [ -n \"$pid\" ]; then\n"
    "        kill -TERM \"$pid\" 2>/dev/null\n"
    "        wait \"$pid\"\n"
    "    fi\n"
    "    cleanUp\n"
    "    echo \"vellomar: stopped by SIG$1 on $host\" >&2\n"
    "    exit \"$2\"\n"
    "}\n"
    "trap 'stop TERM 143' TERM\n"
    "trap 'stop INT 130' INT\n"
    "trap 'stop HUP 129' HUP\n"
    "trap 'stop USR1 1' USR1\n"
    "trap 'stop USR2 1' USR2\n"
    "trap 'stop XCPU 1' XCPU\n"
    "\n";

// $frames stands unquoted so that the shell splits it at the spaces into single frames.
constexpr std::string_view kLoop =
    "failed=''\n"
    "for frame in $frames; do\n";

// Must follow directly on the line that starts POV-Ray in the background, since $! names the last
// such program. Clearing pid after the wait keeps a later signal from killing a process that has
// ended. The mv is a rename within the scene's folder, so the picture's final name never shows a
// half-copied file, which a direct cp from another disk could.
constexpr std::string_view kTail =
    "    pid=$!\n"
    "    wait \"$pid\"\n"
    "    status=$?\n"
    "    pid=''\n"
    "    # POV-Ray has written the picture when it ends well; it is copied beside the scene first\n"
    "    # when it was written elsewhere, and then takes its name.\n"
    "    if [ \"$status\" -eq 0 ] && [ -f \"$work/$part$number.png\" ] &&\n"
    "        { [ \"$work\" = . ] || \"$cp\" -- \"$work/$part$number.png\" \"$part$number.png\"; } &&\n"
    "        \"$mv\" -f -- \"$part$number.png\" \"$picture\"; then\n"
    "        echo \"vellomar: frame $frame written as $picture\"\n"
    "    else\n"
    "        echo \"vellomar: frame $frame FAILED\" >&2\n"
    "        failed=\"$failed $frame\"\n"
    "    fi\n"
    "    \"$rm\" -f -- \"$work/$part$number.png\" \"$work/$part$number.pov-state\" \"$part$number.png\"\n"
    "done\n"
    "cleanUp\n"
    "if [ -n \"$failed\" ]; then\n"
    "    echo \"vellomar: frames not written on $host:$failed\" >&2\n"
    "    exit 1\n"
    "fi\n";

// tolower is undefined for negative values, which a plain char can hold, hence the cast to
// unsigned char.
std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Takes the text only as a whole: "12" gives 12, while "12x", " 12", the empty text and a value
// too large for int give nullopt.
std::optional<int> number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

// Inside single quotes the shell gives no character a meaning except the closing quote.
std::string shellQuoted(std::string_view word) {
    if (isLiteralWord(word)) return std::string(word);
    std::string quoted = "'";
    for (char c : word) {
        // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

// An argument of literal characters goes in bare; one with a space, such as --comment=a b, becomes
// #SBATCH "--comment=a b".
std::optional<std::string> sbatchLine(std::string_view argument) {
    // sbatch blanks out these words wherever they stand in an #SBATCH line.
    std::string lower = lowered(argument);
    // A line break would end the shell comment and leave the rest to run as a command. The words
    // are sought in the lowered copy, so their case does not matter, and they count even in the
    // middle of a path.
    if (argument.find('\n') != argument.npos || lower.find("packjob") != lower.npos || lower.find("hetjob") != lower.npos)
        return std::nullopt;
    if (isLiteralWord(argument)) return "#SBATCH " + std::string(argument);
    // In double quotes, with a backslash before a backslash or a double quote.
    std::string line = "#SBATCH \"";
    for (char c : argument) {
        if (c == '\\' || c == '"') line += '\\';
        line += c;
    }
    return line + "\"";
}

std::string_view setupSection() { return kSetup; }

std::string_view stopSection() { return kStop; }

// The #SBATCH lines come straight after the shebang because sbatch stops looking for them at the
// first command.
std::string jobScriptText(const JobScript& script) {
    // The width as text, for printf: a last frame of 120 has three digits, so frame 7 becomes 007.
    std::string digits = std::to_string(std::to_string(script.lastFrame).size());
    std::string text = "#!/bin/sh\n";
    // An option that sbatchLine cannot express is left out, and the others are still written.
    for (const std::string& option : script.sbatchOptions)
        if (std::optional<std::string> line = sbatchLine(option)) text += *line + "\n";
    // The marker has to begin a line, as it is searched for with a line break before it. The
    // options follow unquoted, one space before each, so that markerOf reads back the same text
    // that markerOptions makes of them.
    text += kFramesMarker;
    for (const std::string& option : script.options) text += " " + option;
    text += "\n";
    text += kHeader;
    text += "setup=" + shellQuoted(script.setupFile) + "\n";
    text += kSetup;
    // This line and the next are compared whole with lines rebuilt through shellQuoted when a
    // queued job is matched to its scene; another spelling here would hide the job.
    text += "scene=" + shellQuoted(script.sceneFolder) + "\n";
    text += "settings=" + shellQuoted(script.settingsFile) + "\n";
    text += "scenefile=" + shellQuoted(script.sceneFile) + "\n";
    text += "stem=" + shellQuoted(script.pictureStem) + "\n";
    text += "povray=" + shellQuoted(script.programs.povray) + "\n";
    text += "mv=" + shellQuoted(script.programs.mv) + "\n";
    text += "rm=" + shellQuoted(script.programs.rm) + "\n";
    text += "cp=" + shellQuoted(script.programs.cp) + "\n";
    text += "mkdir=" + shellQuoted(script.programs.mkdir) + "\n";
    text += "# POV-Ray's threads: the processors Slurm gave the task (--cpus-per-task), else one.\n";
    text += "threads=${SLURM_CPUS_PER_TASK:-1}\n\n";
    text += "case ${SLURM_ARRAY_TASK_ID:-} in\n";
    // A row reads 3) frames='3 7 11' ;; and parseTaskTable looks for exactly these pieces.
    for (const FrameTask& task : script.tasks) {
        text += std::to_string(task.index);
        text += ") frames='";
        text += spaced(task.frames);
        text += "' ;;\n";
    }
    // Defines host-independent names such as $work, $part and cleanUp before kStop sets the traps
    // that call cleanUp.
    text += kTaskCheck;
    text += kStop;
    text += kLoop;
    text += "    number=$(printf %0" + digits + "d \"$frame\")\n";
    text += "    picture=$stem$number.png\n";
    text += "    echo \"vellomar: frame $frame on $host\"\n";
    // The scene as a descriptor, which every name allows; -V: POV-Ray's messages without its
    // progress lines. In the background, so that a signal reaches the trap at once.
    text += "    \"$povray\" " + render::sceneInputOption();
    for (const std::string& option : script.animation) text += " " + shellQuoted(option);
    // Start and end of the subset are the same frame, so a run renders one picture while the clock
    // still follows the whole animation. POV-Ray puts the padded frame number before the
    // extension, which turns $part.png into the $part$number.png that kTail looks for.
    text += " +SF\"$frame\" +EF\"$frame\" +O\"$work/$part.png\" +WT\"$threads\" -V";
    for (const std::string& option : script.options) text += " " + shellQuoted(option);
    // The number touches the < so that the shell takes it as the descriptor to open and not as an
    // argument. The closing & gives kTail its $!.
    text += " " + std::to_string(render::kSceneDescriptor) + "<\"$scenefile\" &\n";
    text += kTail;
    return text;
}

// Goes through the whole script and passes over lines that do not have the form of a table row, so
// it needs no mark where the table starts or ends.
std::vector<FrameTask> parseTaskTable(std::string_view script) {
    std::vector<FrameTask> tasks;
    while (!script.empty()) {
        size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script.remove_prefix(end == script.npos ? script.size() : end + 1);
        size_t paren = line.find(") frames='");
        if (paren == line.npos || !line.ends_with("' ;;")) continue;
        std::optional<int> index = number(line.substr(0, paren));
        // 10 is the length of the text before the list and 4 that of the text after it. For 3)
        // frames='3 7 11' ;; the line has 21 characters and paren is 1, which leaves 21 - 1 - 10 -
        // 4 = 6, the list "3 7 11".
        std::string_view list = line.substr(paren + 10, line.size() - paren - 10 - 4);
        if (!index) continue;
        FrameTask task{*index, {}};
        bool valid = true;
        while (valid && !list.empty()) {
            std::string_view item = list.substr(0, list.find(' '));
            // Drops the item and its space; the last item has no space after it, so the count is
            // capped at what is left.
            list.remove_prefix(std::min(list.size(), item.size() + 1));
            std::optional<int> frame = number(item);
            valid = frame.has_value();
            if (frame) task.frames.push_back(*frame);
        }
        // One unreadable frame drops the whole row, so a task is not returned with part of its
        // frames.
        if (valid && !task.frames.empty()) tasks.push_back(std::move(task));
    }
    return tasks;
}

} // namespace vellomar::cluster
