/*
 * Reads a circle or an arc into an outline and returns what sweepOutline reports for it.
 */
#include "convert/extruded_circle.h"

#include "convert/outline.h"

namespace vellomar {

bool convertExtrudedCircle(const Record& record, RecordSource& records, MeshModel& mesh) {
    Outline outline;
    readCircleOutline(record, records, outline);
    // The extra argument is what sets the closed cylinder apart from the arc's open wall.
    return sweepOutline(outline, mesh, true);
}

bool convertExtrudedArc(const Record& record, RecordSource& records, MeshModel& mesh) {
    Outline outline;
    readArcOutline(record, records, outline);
    return sweepOutline(outline, mesh);
}

} // namespace vellomar
