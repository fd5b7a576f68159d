#pragma once

namespace vellomar {

// The exit statuses of vellomar-cli, as its usage text tells them.
inline constexpr int kExitFailure = 1;       // the conversion, the render or the job failed
inline constexpr int kExitUsage = 2;         // the command line is wrong
inline constexpr int kExitInterrupted = 130; // Ctrl-C stopped a render or the following of a job

// A conversion or a render stopped by a signal ends as the signal would have ended the program.
inline int exitStatusForSignal(int signal) { return 128 + signal; }

} // namespace vellomar
