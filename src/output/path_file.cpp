#include "output/path_file.h"

#include "dxf/group_value.h"
#include "shell/run_context.h"

namespace vellomar {
// Stand-in until path files are written: passes over the vertices.
std::string writePathFile(std::string_view, std::string_view, RunContext& ctx) {
    while (getGroupValue("0", ctx.reader.readEntity()) != "SEQEND") {
    }
    return {};
}
} // namespace vellomar
