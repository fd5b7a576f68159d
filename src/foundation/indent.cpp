#include "foundation/indent.h"

namespace vellomar {

std::string indent(int level) {
    std::string out;
    appendIndent(out, level);
    return out;
}

void appendIndent(std::string& out, int level) {
    if (level > kDeepestIndent) level = kDeepestIndent;
    // Five blanks at a time: a run whose length is known only here is filled by a string
    // instruction, whose slow start every line of a group paid; levels are mostly one to four.
    for (int i = 0; i < level; ++i) out.append("     ", 5);
}

} // namespace vellomar
