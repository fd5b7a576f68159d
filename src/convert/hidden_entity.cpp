#include "convert/hidden_entity.h"

#include "dxf/param_list.h"
#include "dxf/record.h"
#include "foundation/numbers.h"

namespace vellomar {

bool isHiddenEntity(const Record& record) {
    // The program's own objects, the camera and its paths are drawn wherever they stand: CAD users
    // freeze the layer of such stand-ins to keep them out of their way.
    if (!record.mayBeHidden() || carriesExtendedData(record)) return false;
    for (const Group& group : record.groups()) {
        if (group.code == 1001) break;
        if ((group.code == 60 || group.code == 67) && readLenient(group.value) == 1) return true;
    }
    return false;
}

} // namespace vellomar
