// libFuzzer target: a whole conversion per input as convert_fuzzer does it, and then the real
// POV-Ray on every scene written: a conversion that succeeds must leave a scene POV-Ray parses.
#include "fuzz_conversion.h"

#include "support/processes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vellomar::fuzzing::Outcome outcome = vellomar::fuzzing::convertInSandbox(data, size);
    if (!outcome.sceneWritten) return 0;
    vellomar::testing::ProcessResult render = vellomar::testing::renderWithPovray(outcome.folder, outcome.sceneFile);
    if (!vellomar::testing::renderedCleanly(render))
        vellomar::fuzzing::fail("POV-Ray refuses a converted scene (exit " + std::to_string(render.exitCode) + "):\n" +
                                render.err);
    return 0;
}
