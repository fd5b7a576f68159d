/*
 * Both polyline forms share the sweep and differ only in the reader that fills the outline.
 */
#include "convert/extruded_polyline.h"

#include "convert/outline.h"

namespace vellomar {

bool convertExtrudedLwPolyline(const Record& record, RecordSource& records, MeshModel& mesh) {
    Outline outline;
    readLwPolylineOutline(record, records, outline);
    return sweepOutline(outline, mesh);
}

bool convertExtrudedPolyline(const Record& header, RecordSource& records, MeshModel& mesh) {
    Outline outline;
    // Takes the vertex records from `records`, so it must run before the sweep.
    readPolylineOutline(header, records, outline);
    return sweepOutline(outline, mesh);
}

} // namespace vellomar
