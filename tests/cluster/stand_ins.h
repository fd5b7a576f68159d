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
// as POV-Ray does for an animation of 10 to 99 frames, but fails for the frame $FAIL_FRAME or when
// it is to read its scene from descriptor 3 and that is not open, and
// for the frame $SLOW_FRAME writes its state file and takes 30 s. Each call is one line of
// $POVRAY_CALLS.
inline constexpr std::string_view kFakePovray =
    "#!/bin/sh\n"
    "echo \"$*\" >>\"$POVRAY_CALLS\"\n"
    "for a in \"$@\"; do case $a in +SF*) frame=${a#+SF} ;; +O*) out=${a#+O} ;; esac; done\n"
    "if [ \"$1\" = +I/dev/fd/3 ] && ! [ -r /dev/fd/3 ]; then echo 'Parse Error: no scene on descriptor 3'; exit 1; fi\n"
    "if [ \"$frame\" = \"${FAIL_FRAME:-}\" ]; then echo \"Parse Error: frame $frame has no camera\"; exit 1; fi\n"
    "if [ \"$frame\" = \"${SLOW_FRAME:-}\" ]; then : >\"${out%.png}$(printf %02d \"$frame\").pov-state\"; exec sleep 30; fi\n"
    "printf '\\211PNG\\r\\n\\032\\n\\0\\0\\0\\0IEND\\256B`\\202' >\"${out%.png}$(printf %02d \"$frame\").png\"\n";

// sbatch's stand-in: writes its arguments, one a line, into $SBATCH_ARGUMENTS; refuses the job with
// the message $SBATCH_REFUSES when that is set; otherwise runs the tasks of the array its script's
// #SBATCH lines give at once, one after the other, as job 42, and writes their states as squeue
// would show them into $SQUEUE_STATES (and its arguments into $SBATCH_ARGUMENTS.array). A script
// without an array runs once, as job 43.
inline constexpr std::string_view kFakeSbatch =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" >\"$SBATCH_ARGUMENTS\"\n"
    "if [ -n \"${SBATCH_REFUSES:-}\" ]; then echo \"sbatch: error: $SBATCH_REFUSES\" >&2; exit 1; fi\n"
    "for a in \"$@\"; do script=$a; done\n"
    "count=$(sed -n 's/^#SBATCH --array=1-\\([0-9]*\\).*/\\1/p' \"$script\")\n"
    "output=$(sed -n 's/^#SBATCH \"*--output=//p' \"$script\" | sed 's/\"$//; s/\\\\\\(.\\)/\\1/g')\n"
    "if [ -z \"$count\" ]; then\n"
    "  log=$(echo \"$output\" | sed \"s/%j/43/\")\n"
    "  SLURM_JOB_ID=43 sh \"$script\" >\"$log\" 2>&1\n"
    "  echo '43;test'\n"
    "  exit 0\n"
    "fi\n"
    "echo \"$@\" >\"$SBATCH_ARGUMENTS.array\"\n"
    ": >\"$SQUEUE_STATES\"\n"
    "i=1\n"
    "while [ $i -le $count ]; do\n"
    "  log=$(echo \"$output\" | sed \"s/%A/42/; s/%a/$i/\")\n"
    "  if SLURM_ARRAY_JOB_ID=42 SLURM_ARRAY_TASK_ID=$i SLURM_JOB_ID=$((42 + i)) sh \"$script\" >\"$log\" 2>&1; then\n"
    "    state=COMPLETED\n"
    "  else state=FAILED; fi\n"
    "  echo \"$i $state\" >>\"$SQUEUE_STATES\"\n"
    "  i=$((i + 1))\n"
    "done\n"
    "echo '42;test'\n";

// squeue's stand-in: the states in $SQUEUE_STATES; with $SQUEUE_FORGOT, what squeue says of a job
// the controller no longer knows; with $SQUEUE_FAILS, what it says when the controller is away.
// Asked for the user's jobs (--me), the lines of $SQUEUE_QUEUED, if any.
inline constexpr std::string_view kFakeSqueue =
    "#!/bin/sh\n"
    "for a in \"$@\"; do if [ \"$a\" = --me ]; then cat \"${SQUEUE_QUEUED:-/dev/null}\"; exit 0; fi; done\n"
    "if [ -n \"${SQUEUE_FORGOT:-}\" ]; then echo 'slurm_load_jobs error: Invalid job id specified' >&2; exit 1; fi\n"
    "if [ -n \"${SQUEUE_FAILS:-}\" ]; then echo 'slurm_load_jobs error: Unable to contact slurm controller' >&2; exit 1; fi\n"
    "cat \"$SQUEUE_STATES\"\n";

// sacct's stand-in: the lines of $SACCT_STATES; without it, what sacct says without accounting.
// Each call is one line of $SACCT_CALLS.
inline constexpr std::string_view kFakeSacct =
    "#!/bin/sh\n"
    "echo \"$*\" >>\"$SACCT_CALLS\"\n"
    "if [ -z \"${SACCT_STATES:-}\" ]; then echo 'Slurm accounting storage is disabled' >&2; exit 1; fi\n"
    "cat \"$SACCT_STATES\"\n";

// scontrol's stand-in: for show config, MaxArraySize is $MAX_ARRAY_SIZE, else Slurm's default; for
// write batch_script JOB -, the file JOB.sbatch in the folder $BATCH_SCRIPTS.
inline constexpr std::string_view kFakeScontrol =
    "#!/bin/sh\n"
    "if [ \"$1\" = write ]; then cat \"$BATCH_SCRIPTS/$3.sbatch\"; exit; fi\n"
    "echo \"MaxArraySize            = ${MAX_ARRAY_SIZE:-1001}\"\n";

// sinfo's stand-in: the partition test, the default one, with $PARTITION_CPUS CPUs (else 8).
inline constexpr std::string_view kFakeSinfo =
    "#!/bin/sh\n"
    "echo \"test* 0/${PARTITION_CPUS:-8}/0/${PARTITION_CPUS:-8}\"\n";

// ffmpeg's stand-in: each call one line of $FFMPEG_CALLS; writes "video" into the file its last
// argument names (after "file:").
inline constexpr std::string_view kFakeFfmpeg =
    "#!/bin/sh\n"
    "echo \"$*\" >>\"$FFMPEG_CALLS\"\n"
    "for a in \"$@\"; do last=$a; done\n"
    "echo video >\"${last#file:}\"\n";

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

// The stand-ins for sbatch, squeue, sacct, scontrol, sinfo, POV-Ray and ffmpeg in the folder's
// "bin", first on the PATH, for the life of the object; the files they write (POVRAY_CALLS,
// SBATCH_ARGUMENTS, SQUEUE_STATES, SACCT_CALLS, FFMPEG_CALLS) are povray-calls, sbatch-arguments,
// squeue-states, sacct-calls and ffmpeg-calls in the folder.
struct SlurmStandIns {
    explicit SlurmStandIns(const TempDir& dir)
        : bin(dir.file("bin")), calls("POVRAY_CALLS", dir.file("povray-calls")),
          arguments("SBATCH_ARGUMENTS", dir.file("sbatch-arguments")),
          states("SQUEUE_STATES", dir.file("squeue-states")), sacctCalls("SACCT_CALLS", dir.file("sacct-calls")) {
        std::filesystem::create_directories(bin);
        writeProgram(bin + "/sbatch", kFakeSbatch);
        writeProgram(bin + "/squeue", kFakeSqueue);
        writeProgram(bin + "/sacct", kFakeSacct);
        writeProgram(bin + "/scontrol", kFakeScontrol);
        writeProgram(bin + "/sinfo", kFakeSinfo);
        writeProgram(bin + "/povray", kFakePovray);
        writeProgram(bin + "/ffmpeg", kFakeFfmpeg);
    }

    std::string bin;
    ScopedVariable path{"PATH", pathWith(bin)};
    ScopedVariable povray{"VELLOMAR_POVRAY", "povray"};
    ScopedVariable calls, arguments, states, sacctCalls;
    ScopedVariable ffmpegCalls{"FFMPEG_CALLS", bin + "/../ffmpeg-calls"};
};

} // namespace vellomar::testing
