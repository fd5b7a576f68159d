/*
 * Gathers the points of both kinds of polyline into one list and sweeps that into walls. The two
 * readers differ in where points and elevation come from; the shared step then puts in the arc
 * points, maps the outline to the drawing's axes and builds the mesh. Both readers clear the mesh
 * and set its surface first, so that is done even when the result is false.
 */
#include "convert/extruded_polyline.h"

#include "convert/arc_points.h"
#include "convert/extrusion.h"
#include "convert/group_numbers.h"
#include "convert/polyline_vertices.h"
#include "dxf/record.h"
#include "foundation/errors.h"

#include <vector>

namespace vellomar {
namespace {

// The bulge belongs to the segment that starts at this point, not to the one that ends here.
struct PolylinePoint {
    double x = 0, y = 0, bulge = 0;
};

int flagsOf(const Record& record) { return groupInt16OrZero(70, record.value(70)); }

bool sweep(const std::vector<PolylinePoint>& points, double elevation, bool closed, const Extrusion& extrusion,
           MeshModel& mesh) {
    if (extrusion.thickness == 0 || points.size() < 2) return false;
    std::vector<Vec3> outline;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 from{points[i].x, points[i].y, elevation};
        outline.push_back(from);
        const bool last = i + 1 == points.size();
        // The last point of an open polyline starts no segment, so its bulge is ignored.
        if (last && !closed) break;
        // A closed polyline's last point leads back to the first. Two points with a bulge of 1
        // each thus make a full circle: 2 points and twice 23 between them, 48 in all.
        const PolylinePoint& next = points[last ? 0 : i + 1];
        appendBulgePoints(outline, from, {next.x, next.y, elevation}, points[i].bulge);
    }
    for (Vec3& point : outline) point = extrusion.ocs.apply(point);
    MeshBuilder builder(mesh);
    addWalls(builder, outline, closed, extrusion.offset());
    return builder.finish();
}

} // namespace

bool convertExtrudedLwPolyline(const Record& record, RecordSource&, MeshModel& mesh) {
    mesh.clear();
    mesh.surface = readSurface(record);
    std::vector<PolylinePoint> points;
    for (const Group& group : record.groups()) {
        // Each group 10 starts a new point, and a 20 or 42 goes to the latest one. Those before
        // the first 10 are passed over.
        if (group.code == 10) points.push_back({coordinateDouble(10, group.value), 0, 0});
        else if (group.code == 20 && !points.empty()) points.back().y = coordinateDouble(20, group.value);
        else if (group.code == 42 && !points.empty()) points.back().bulge = coordinateDouble(42, group.value);
    }
    return sweep(points, coordinateDouble(38, record.value(38)), flagsOf(record) & 1, readExtrusion(record), mesh);
}

bool convertExtrudedPolyline(const Record& header, RecordSource& records, MeshModel& mesh) {
    mesh.clear();
    mesh.surface = readSurface(header);
    const Extrusion extrusion = readExtrusion(header);
    const double elevation = coordinateDouble(30, header.value(30));
    const bool closed = flagsOf(header) & 1;
    constexpr int kSplineFrame = 16;
    std::vector<PolylinePoint> points;
    // The vertices are read even when the thickness is zero, so that the source is left after them
    // and not in their midst.
    while (const Record* next = nextVertex(records, "polyline")) {
        const Record& vertex = *next;
        try {
            if (flagsOf(vertex) & kSplineFrame) continue;
            points.push_back({coordinateDouble(10, vertex.value(10)), coordinateDouble(20, vertex.value(20)),
                              coordinateDouble(42, vertex.value(42))});
        } catch (ConversionError& error) {
            // The error gets the vertex's type and place, so that it points to the vertex and not
            // to the header.
            error.locate(vertex.type(), vertex.place());
            throw;
        }
    }
    return sweep(points, elevation, closed, extrusion, mesh);
}

} // namespace vellomar
