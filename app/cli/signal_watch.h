#pragma once

#include <string>

namespace vellomar {

// The signals that end the command line (Ctrl-C, SIGTERM, a closed terminal's SIGHUP) are caught
// from the start, so that a conversion or a render in progress ends cleanly: the conversion stops
// at its next record, before its files are put in place, and its temporaries and lock go; a render
// stops POV-Ray. A second signal of the same kind ends the program at once (the next run cleans
// up after it). The program then ends with 128 + the signal's number (130, 143, 129).
void watchSignals();

// The signal caught, 0 when none.
int caughtSignal();

// "SIGTERM" for SIGTERM.
std::string signalName(int signal);

} // namespace vellomar
