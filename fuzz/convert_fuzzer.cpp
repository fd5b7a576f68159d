// libFuzzer target: one whole conversion per input, in a sandbox (fuzz_conversion.h says what fails).
#include "fuzz_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vellomar::fuzzing::convertInSandbox(data, size);
    return 0;
}
