#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/test_files.h"

namespace vellomar::testing {

// The smallest file that counts as a complete PNG picture: its signature and an empty IEND chunk.
inline const std::string kPictureBytes("\x89PNG\r\n\x1a\n\0\0\0\0IEND\xae\x42\x60\x82", 20);

// A program in the folder: the text of a script, executable.
inline void writeProgram(const std::string& path, std::string_view text) {
    writeFile(path, text);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
}

// POV-Ray's stand-in: writes the frame +SF names as +O's name with the frame number in two digits,
// as POV-Ray does for an animation of 10 to 99 frames, but fails for the frame $FAIL_FRAME. Each
// call is one line of $POVRAY_CALLS.
inline constexpr std::string_view kFakePovray =
    "#!/bin/sh\n"
    "echo \"$*\" >>\"$POVRAY_CALLS\"\n"
    "for a in \"$@\"; do case $a in +SF*) frame=${a#+SF} ;; +O*) out=${a#+O} ;; esac; done\n"
    "if [ \"$frame\" = \"${FAIL_FRAME:-}\" ]; then echo \"Parse Error: frame $frame has no camera\"; exit 1; fi\n"
    "printf '\\211PNG\\r\\n\\032\\n\\0\\0\\0\\0IEND\\256B`\\202' >\"${out%.png}$(printf %02d \"$frame\").png\"\n";

// sbatch's stand-in: writes its arguments, one a line, into $SBATCH_ARGUMENTS; refuses the job with
// the message $SBATCH_REFUSES when that is set; otherwise runs the array's tasks at once, one after
// the other, as job 42, and writes their states as squeue would show them into $SQUEUE_STATES.
inline constexpr std::string_view kFakeSbatch =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" >\"$SBATCH_ARGUMENTS\"\n"
    "if [ -n \"${SBATCH_REFUSES:-}\" ]; then echo \"sbatch: error: $SBATCH_REFUSES\" >&2; exit 1; fi\n"
    "for a in \"$@\"; do\n"
    "  case $a in --array=1-*) count=${a#--array=1-} ;; --output=*) output=${a#--output=} ;; esac\n"
    "  script=$a\n"
    "done\n"
    ": >\"$SQUEUE_STATES\"\n"
    "i=1\n"
    "while [ $i -le $count ]; do\n"
    "  log=$(echo \"$output\" | sed \"s/%A/42/; s/%a/$i/\")\n"
    "  if SLURM_ARRAY_TASK_ID=$i SLURM_JOB_ID=$((42 + i)) sh \"$script\" >\"$log\" 2>&1; then state=COMPLETED\n"
    "  else state=FAILED; fi\n"
    "  echo \"$i $state\" >>\"$SQUEUE_STATES\"\n"
    "  i=$((i + 1))\n"
    "done\n"
    "echo '42;test'\n";

// squeue's stand-in: the states in $SQUEUE_STATES; with $SQUEUE_FORGOT, what squeue says of a job
// the controller no longer knows.
inline constexpr std::string_view kFakeSqueue =
    "#!/bin/sh\n"
    "if [ -n \"${SQUEUE_FORGOT:-}\" ]; then echo 'slurm_load_jobs error: Invalid job id specified' >&2; exit 1; fi\n"
    "cat \"$SQUEUE_STATES\"\n";

// An environment variable set for the life of the object, as it was afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old, hadValue_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (hadValue_) ::setenv(name_, previous_.c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::string previous_;
    bool hadValue_ = false;
};

// The PATH with a folder of stand-ins before the rest.
inline std::string pathWith(const std::string& folder) {
    const char* path = std::getenv("PATH");
    return folder + ":" + (path ? path : "/usr/bin:/bin");
}

// The stand-ins for sbatch, squeue and POV-Ray in the folder's "bin", first on the PATH, for the
// life of the object; the files they write (POVRAY_CALLS, SBATCH_ARGUMENTS, SQUEUE_STATES) are
// povray-calls, sbatch-arguments and squeue-states in the folder.
struct SlurmStandIns {
    explicit SlurmStandIns(const TempDir& dir)
        : bin(dir.file("bin")), calls("POVRAY_CALLS", dir.file("povray-calls")),
          arguments("SBATCH_ARGUMENTS", dir.file("sbatch-arguments")),
          states("SQUEUE_STATES", dir.file("squeue-states")) {
        std::filesystem::create_directories(bin);
        writeProgram(bin + "/sbatch", kFakeSbatch);
        writeProgram(bin + "/squeue", kFakeSqueue);
        writeProgram(bin + "/povray", kFakePovray);
    }

    std::string bin;
    ScopedVariable path{"PATH", pathWith(bin)};
    ScopedVariable povray{"VELLOMAR_POVRAY", "povray"};
    ScopedVariable calls, arguments, states;
};

} // namespace vellomar::testing
