/*
 * Walks a record's groups once, tracking the last 100 marker, and negates a count's code together
 * with the 310 run right behind it.
 */
#include "dxf/proxy_graphics.h"

#include "dxf/record.h"

namespace vellomar {

void hideProxyGraphics(Record& record) {
    std::vector<Group>& groups = record.mutableGroups();
    bool inEntityPart = true; // no marker yet, or the last one was AcDbEntity's
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        const int code = groups[i].code;
        if (code == 100) {
            inEntityPart = groups[i].value == "AcDbEntity";
        } else if ((code == 92 || code == 160) && inEntityPart && groups[i + 1].code == 310) {
            groups[i].code = hiddenProxyCode(code);
            for (++i; i < groups.size() && groups[i].code == 310; ++i) groups[i].code = hiddenProxyCode(310);
            // Steps back so the outer ++i lands on the group after the run.
            --i;
        }
    }
}

} // namespace vellomar
