#include "output/block_files.h"

#include "shell/run_context.h"

namespace vellomar {
// Stand-in until block files are written: passes over the BLOCKS section.
void writeBlockFiles(RunContext& ctx) {
    ctx.state.blockNames.clear();
    DxfInput& input = ctx.reader.input();
    while (input.currentSection() != "BLOCKS" && input.currentSection() != "ENTITIES") input.readLine();
    while (input.currentSection() == "BLOCKS") input.readLine();
}
} // namespace vellomar
