// libFuzzer target: a whole conversion per input as convert_fuzzer does it, and then the real
// POV-Ray on every scene written: a conversion that succeeds must leave a scene POV-Ray parses,
// for mutated drawings and for drawings of every keyword made from the input.
#include "fuzz_conversion.h"
#include "random_drawing.h"

#include "support/processes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An input whose first byte is odd holds the choices of a drawing as users write them
    // (random_drawing.h); any other input is a drawing itself.
    std::string generated;
    if (size > 0 && data[0] % 2 == 1) {
        generated = vellomar::fuzzing::randomDrawing(data + 1, size - 1);
        data = reinterpret_cast<const uint8_t*>(generated.data());
        size = generated.size();
    }
    vellomar::fuzzing::Outcome outcome = vellomar::fuzzing::convertInSandbox(data, size);
    if (!outcome.sceneWritten) return 0;
    vellomar::testing::ProcessResult render = vellomar::testing::renderWithPovray(outcome.folder, outcome.sceneFile);
    if (!vellomar::testing::renderedCleanly(render))
        vellomar::fuzzing::fail("POV-Ray refuses a converted scene (exit " + std::to_string(render.exitCode) + "):\n" +
                                render.err);
    return 0;
}
