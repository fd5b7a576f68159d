#include "foundation/indent.h"

namespace vellomar {

std::string indent(int level) {
    std::string out;
    appendIndent(out, level);
    return out;
}

void appendIndent(std::string& out, int level) {
    if (level > kDeepestIndent) level = kDeepestIndent;
    if (level > 0) out.append(static_cast<size_t>(level) * 5, ' ');
}

} // namespace vellomar
