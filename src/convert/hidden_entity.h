#pragma once

namespace vellomar {
class Record;

// An entity CAD does not draw in the model: invisible (group 60 is 1) or in paper space (group
// 67 is 1); not the program's own objects (RAYXDATA001). The full output leaves it out.
bool isHiddenEntity(const Record& record);

} // namespace vellomar
