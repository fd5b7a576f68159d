#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One whole conversion of a fuzzed drawing, the way vellomar-cli runs it, in a sandbox: the drawing
// in a folder of its own, the scene in a work folder that holds an earlier result and symbolic links
// planted at the names of the outputs, pointing at a file outside. Every broken rule aborts the
// process with a message, so that libFuzzer keeps the input:
//  - an exception other than the converter's ConversionError;
//  - a file written, changed or removed outside the work folder (the drawing included);
//  - a failed conversion that left the work folder other than it was;
//  - a temporary or lock file left behind.
namespace vellomar::fuzzing {

struct Outcome {
    bool converted = false;
    std::string folder;    // the work folder
    std::string sceneFile; // its scene file, by name
    bool sceneWritten = false;
};

Outcome convertInSandbox(const uint8_t* data, size_t size);

// Prints the message and the input's size, then aborts.
[[noreturn]] void fail(const std::string& message);

} // namespace vellomar::fuzzing
