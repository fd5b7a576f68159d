/*
 * Reads a line's ends into an outline and leaves the wall and the result to sweepOutline.
 */
#include "convert/extruded_line.h"

#include "convert/outline.h"

namespace vellomar {

bool convertExtrudedLine(const Record& record, RecordSource& records, MeshModel& mesh) {
    Outline outline;
    readLineOutline(record, records, outline);
    return sweepOutline(outline, mesh);
}

} // namespace vellomar
