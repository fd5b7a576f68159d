#pragma once

#include "convert/extrusion.h"
#include "convert/mesh_model.h"
#include "convert/surface.h"

#include <vector>

namespace vellomar {
class Record;
class RecordSource;

// The line a 2D or 3D entity draws (LINE, ARC, CIRCLE, LWPOLYLINE, POLYLINE, SPLINE): its points in
// the drawing's axes in order, arcs and bulges as polygons close to them, whether it closes back on
// its first point, and how it stands out of its plane (the thickness that makes walls of it), with
// the entity's surface.
struct Outline {
    std::vector<Vec3> points;
    bool closed = false;
    Extrusion extrusion;
    Surface surface;
};

// Each reads one kind of entity; the polylines read their vertices and SEQEND from `records`.
using OutlineReader = void (*)(const Record& record, RecordSource& records, Outline& outline);
void readLineOutline(const Record& record, RecordSource& records, Outline& outline);
void readCircleOutline(const Record& record, RecordSource& records, Outline& outline);
void readArcOutline(const Record& record, RecordSource& records, Outline& outline);
void readLwPolylineOutline(const Record& record, RecordSource& records, Outline& outline);
// A 2D polyline in its object coordinate system, or a 3D one (flag 8) in the drawing's axes.
void readPolylineOutline(const Record& header, RecordSource& records, Outline& outline);
// Its fit points (groups 11, 21, 31) when it has them, else its control points (10, 20, 30).
void readSplineOutline(const Record& record, RecordSource& records, Outline& outline);

// The walls the outline sweeps along its extrusion direction, and a closed one's caps when asked
// (a circle's): false when it has no thickness or gives no triangle.
bool sweepOutline(const Outline& outline, MeshModel& mesh, bool caps = false);

} // namespace vellomar
