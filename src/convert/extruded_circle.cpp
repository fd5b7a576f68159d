/*
 * Builds the mesh of a circle or an arc with thickness through one shared routine. The curve
 * becomes an outline in the entity's own plane, is mapped to the drawing's axes, and is then swept
 * into walls, with caps for the full circle alone.
 */
#include "convert/extruded_circle.h"

#include "convert/arc_points.h"
#include "convert/extrusion.h"
#include "convert/group_numbers.h"
#include "dxf/record.h"

#include <vector>

namespace vellomar {
namespace {

bool convertCurve(const Record& record, MeshModel& mesh, bool fullCircle) {
    const Extrusion extrusion = readExtrusion(record);
    const double radius = coordinateDouble(40, record.value(40));
    // Returning before the clear leaves the caller's mesh as it was.
    if (extrusion.thickness == 0 || radius == 0) return false;
    mesh.clear();
    mesh.surface = readSurface(record);
    const Vec3 centre{coordinateDouble(10, record.value(10)), coordinateDouble(20, record.value(20)),
                      coordinateDouble(30, record.value(30))};
    std::vector<Vec3> outline;
    if (fullCircle) {
        appendArcPoints(outline, centre, radius, 0, 360);
        // A closed outline joins its last point to its first by itself, so 48 of the 49 points
        // stay and give 48 walls.
        outline.pop_back(); // the first point again
    } else {
        appendArcPoints(outline, centre, radius, coordinateDouble(50, record.value(50)),
                        coordinateDouble(51, record.value(51)));
    }
    // This has to come before the walls are built, as the offset added to each point is in the
    // drawing's axes.
    for (Vec3& point : outline) point = extrusion.ocs.apply(point);
    MeshBuilder builder(mesh);
    addWalls(builder, outline, fullCircle, extrusion.offset());
    if (fullCircle) addCaps(builder, outline, extrusion.offset());
    return builder.finish();
}

} // namespace

bool convertExtrudedCircle(const Record& record, RecordSource&, MeshModel& mesh) {
    return convertCurve(record, mesh, true);
}

bool convertExtrudedArc(const Record& record, RecordSource&, MeshModel& mesh) {
    return convertCurve(record, mesh, false);
}

} // namespace vellomar
