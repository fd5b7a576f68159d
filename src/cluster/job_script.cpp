/*
 * Puts the job script together from fixed shell text and the values of a JobScript. The values are
 * quoted and set as shell variables at the top, a case table picks the task's frames by array
 * index, and a loop renders them one by one. The fixed parts leave shell constructs open for the
 * next part to close, so the order in which jobScriptText joins them matters.
 */
#include "cluster/job_script.h"

namespace vellomar::cluster {
namespace {

// ASCII letters, digits and a few signs. A blank, a quote, a "$", a "*" or a byte beyond ASCII
// makes shellQuoted put the whole word in quotes.
bool isLiteral(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

// The blanks matter: the script's for loop uses $frames without quotes, so that the shell splits
// it into one word per frame.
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
    "#!/bin/sh\n"
    "# One task of a Slurm job array that renders frames of an animation with POV-Ray, written by\n"
    "# vellomar-cli, which submits it with sbatch --array. Task N renders the frames that the table\n"
    "# below gives it, one POV-Ray run per frame, so that a frame that fails does not stop the rest of\n"
    "# its task. Each picture is written under a temporary name and renamed once it is complete.\n"
    "# The scene's folder must be on a file system that every node sees at the same path.\n"
    "\n";

// Begins inside the case table, as the branch for an index that the table lacks or for a run
// outside an array, and ends by opening the for loop that kTail closes. The job's id, or the
// shell's process id where there is none, goes into the temporary names so that two jobs do not
// write the same one.
constexpr std::string_view kTaskCheck =
    "*) echo \"vellomar: task ${SLURM_ARRAY_TASK_ID:-(none)} has no frames in this job script\" >&2; exit 1 ;;\n"
    "esac\n"
    "\n"
    "host=$(hostname)\n"
    "if ! cd \"$scene\"; then\n"
    "    echo \"vellomar: the scene's folder $scene is not there on $host: it must be on a file system the nodes share\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "if ! command -v \"$povray\" >/dev/null 2>&1; then\n"
    "    echo \"vellomar: POV-Ray is not installed on $host: there is no program $povray to run\" >&2\n"
    "    exit 1\n"
    "fi\n"
    "\n"
    "job=${SLURM_JOB_ID:-$$}\n"
    "failed=''\n"
    "for frame in $frames; do\n";

// Begins inside the "then" branch of the render command. A failed frame loses its temporary file
// and is noted while the loop goes on; the exit status 1 at the end tells Slurm that the task
// failed.
constexpr std::string_view kTail =
    "        echo \"vellomar: frame $frame written as $picture\"\n"
    "    else\n"
    "        echo \"vellomar: frame $frame FAILED\" >&2\n"
    "        rm -f -- \"$part\"\n"
    "        failed=\"$failed $frame\"\n"
    "    fi\n"
    "done\n"
    "if [ -n \"$failed\" ]; then\n"
    "    echo \"vellomar: frames not written on $host:$failed\" >&2\n"
    "    exit 1\n"
    "fi\n";

} // namespace

std::string shellQuoted(std::string_view word) {
    // An empty word needs quotes as well: as '' it stays an argument, without them it would vanish
    // from the command line.
    bool literal = !word.empty();
    for (char c : word) literal = literal && isLiteral(c);
    if (literal) return std::string(word);
    std::string quoted = "'";
    for (char c : word) {
        // No escape works inside single quotes, so the quotes are closed, an escaped quote is
        // added and they are opened again: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

std::string jobScriptText(const JobScript& script) {
    // The width of the frame numbers, as text for printf: a last frame of 120 gives "3", and frame
    // 7 becomes 007.
    std::string digits = std::to_string(std::to_string(script.lastFrame).size());
    std::string text(kHeader);
    text += "scene=" + shellQuoted(script.sceneFolder) + "\n";
    text += "settings=" + shellQuoted(script.settingsFile) + "\n";
    text += "stem=" + shellQuoted(script.pictureStem) + "\n";
    text += "povray=" + shellQuoted(script.povray) + "\n";
    text += "# POV-Ray's threads: the processors Slurm gave the task (sbatch --cpus-per-task), else one.\n";
    text += "threads=${SLURM_CPUS_PER_TASK:-1}\n\n";
    text += "case ${SLURM_ARRAY_TASK_ID:-} in\n";
    for (const FrameTask& task : script.tasks) {
        // One branch of the table per task, such as: 2) frames='4 5 6' ;;
        text += std::to_string(task.index);
        text += ") frames='";
        text += spaced(task.frames);
        text += "' ;;\n";
    }
    text += kTaskCheck;
    text += "    number=$(printf %0" + digits + "d \"$frame\")\n";
    // Has to come out as the name framePicture gives, since followJob looks for the frame there.
    text += "    picture=$stem$number.png\n";
    text += "    part=.$stem-$job-part$number.png\n";
    text += "    echo \"vellomar: frame $frame on $host\"\n";
    // POV-Ray adds the padded frame number to the +O name itself: frame 7 of 12 goes to part07.png
    // at the end of the name. $part must spell the same name, or the test for the file fails and
    // the frame counts as failed.
    text += "    if \"$povray\" \"$settings\" +SF\"$frame\" +EF\"$frame\" +O\".$stem-$job-part.png\" +WT\"$threads\"";
    for (const std::string& option : script.options) {
        text += ' ';
        text += shellQuoted(option);
    }
    text += " &&\n";
    // The rename needs both a zero exit status and the file. Both names are in the scene's folder,
    // so the picture appears under its final name in one step.
    text += "        [ -f \"$part\" ] && mv -f -- \"$part\" \"$picture\"; then\n";
    text += kTail;
    return text;
}

} // namespace vellomar::cluster
