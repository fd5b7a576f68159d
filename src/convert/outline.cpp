/*
 * Turns one drawing entity into an outline, a list of points in the drawing's axes, and sweeps an
 * outline into wall and cap triangles. Each reader first resets the outline from its record and
 * then fills in the points. Circles, arcs and 2D polylines are built in the entity's own plane and
 * mapped through the extrusion's axes as a last step, while lines, 3D polylines and splines keep
 * their coordinates as read.
 */
#include "convert/outline.h"

#include "convert/arc_points.h"
#include "convert/group_numbers.h"
#include "convert/polyline_vertices.h"
#include "dxf/record.h"
#include "foundation/errors.h"

namespace vellomar {
namespace {

// The bulge belongs to the segment from this point to the next: 0 is straight, 1 a half circle.
struct PolylinePoint {
    double x = 0, y = 0, bulge = 0;
};

int flagsOf(const Record& record) { return groupInt16OrZero(70, record.value(70)); }

// `x` is the group code of the x coordinate; y and z follow in steps of ten, so 11 reads 11, 21
// and 31.
Vec3 pointOf(const Record& record, int x) {
    return {coordinateDouble(x, record.value(x)), coordinateDouble(x + 10, record.value(x + 10)),
            coordinateDouble(x + 20, record.value(x + 20))};
}

// Clears what an earlier entity left, as the readers append points and then map the whole list.
void start(const Record& record, Outline& outline) {
    outline.points.clear();
    outline.closed = false;
    outline.extrusion = readExtrusion(record);
    outline.surface = readSurface(record);
}

// A polyline's points in its object coordinate system at `elevation`, bulges as arcs.
void addPolylinePoints(Outline& outline, const std::vector<PolylinePoint>& points, double elevation) {
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 from{points[i].x, points[i].y, elevation};
        outline.points.push_back(from);
        const bool last = i + 1 == points.size();
        // An open outline ends here, its last bulge unused; a closed one of 4 points goes on with
        // the segment from point 3 back to point 0. So `closed` must be set before the call.
        if (last && !outline.closed) break;
        const PolylinePoint& next = points[last ? 0 : i + 1];
        appendBulgePoints(outline.points, from, {next.x, next.y, elevation}, points[i].bulge);
    }
    for (Vec3& point : outline.points) point = outline.extrusion.ocs.apply(point);
}

void readCurve(const Record& record, Outline& outline, bool fullCircle) {
    start(record, outline);
    const double radius = coordinateDouble(40, record.value(40));
    // Leaves the outline without points, which the sweep turns down.
    if (radius == 0) return;
    const Vec3 centre = pointOf(record, 10);
    if (fullCircle) {
        appendArcPoints(outline.points, centre, radius, 0, 360);
        outline.points.pop_back(); // the first point again
        outline.closed = true;
    } else {
        appendArcPoints(outline.points, centre, radius, coordinateDouble(50, record.value(50)),
                        coordinateDouble(51, record.value(51)));
    }
    for (Vec3& point : outline.points) point = outline.extrusion.ocs.apply(point);
}

} // namespace

void readLineOutline(const Record& record, RecordSource&, Outline& outline) {
    start(record, outline);
    outline.points = {pointOf(record, 10), pointOf(record, 11)};
}

void readCircleOutline(const Record& record, RecordSource&, Outline& outline) { readCurve(record, outline, true); }

void readArcOutline(const Record& record, RecordSource&, Outline& outline) { readCurve(record, outline, false); }

void readLwPolylineOutline(const Record& record, RecordSource&, Outline& outline) {
    start(record, outline);
    std::vector<PolylinePoint> points;
    for (const Group& group : record.groups()) {
        // Group 10 begins a vertex and 20 and 42 fill in the latest one, so a vertex without a
        // bulge keeps 0; values ahead of the first 10 are dropped.
        if (group.code == 10) points.push_back({coordinateDouble(10, group.value), 0, 0});
        else if (group.code == 20 && !points.empty()) points.back().y = coordinateDouble(20, group.value);
        else if (group.code == 42 && !points.empty()) points.back().bulge = coordinateDouble(42, group.value);
    }
    outline.closed = flagsOf(record) & 1;
    addPolylinePoints(outline, points, coordinateDouble(38, record.value(38)));
}

void readPolylineOutline(const Record& header, RecordSource& records, Outline& outline) {
    start(header, outline);
    constexpr int kSplineFrame = 16, k3D = 8;
    const bool threeD = flagsOf(header) & k3D;
    const double elevation = coordinateDouble(30, header.value(30));
    outline.closed = flagsOf(header) & 1;
    std::vector<PolylinePoint> points;
    while (const Record* next = nextVertex(records, "polyline")) {
        const Record& vertex = *next;
        try {
            // Control points of a spline's frame do not lie on the drawn line. This flag is the
            // vertex's, 8 and 1 are the header's.
            if (flagsOf(vertex) & kSplineFrame) continue;
            if (threeD) outline.points.push_back(pointOf(vertex, 10));
            else
                points.push_back({coordinateDouble(10, vertex.value(10)), coordinateDouble(20, vertex.value(20)),
                                  coordinateDouble(42, vertex.value(42))});
        } catch (ConversionError& error) {
            // Places the error at the vertex rather than at the polyline.
            error.locate(vertex.type(), vertex.place());
            throw;
        }
    }
    if (threeD) outline.extrusion.thickness = 0; // a 3D polyline has no plane to stand out of
    else addPolylinePoints(outline, points, elevation);
}

bool sweepOutline(const Outline& outline, MeshModel& mesh, bool caps) {
    mesh.clear();
    mesh.surface = outline.surface;
    // By now the mesh is emptied and has its surface, also when false is returned.
    if (outline.extrusion.thickness == 0 || outline.points.size() < 2) return false;
    MeshBuilder builder(mesh);
    addWalls(builder, outline.points, outline.closed, outline.extrusion.offset());
    if (caps) addCaps(builder, outline.points, outline.extrusion.offset());
    return builder.finish();
}

void readSplineOutline(const Record& record, RecordSource&, Outline& outline) {
    start(record, outline);
    outline.extrusion.thickness = 0;
    outline.closed = flagsOf(record) & 1;
    std::vector<Vec3> control;
    for (const Group& group : record.groups()) {
        // Extended data starts here; the entity's own groups are over.
        if (group.code == 1001) break;
        if (group.code == 11) outline.points.push_back({coordinateDouble(11, group.value), 0, 0});
        else if (group.code == 21 && !outline.points.empty()) outline.points.back()[1] = coordinateDouble(21, group.value);
        else if (group.code == 31 && !outline.points.empty()) outline.points.back()[2] = coordinateDouble(31, group.value);
        else if (group.code == 10) control.push_back({coordinateDouble(10, group.value), 0, 0});
        else if (group.code == 20 && !control.empty()) control.back()[1] = coordinateDouble(20, group.value);
        else if (group.code == 30 && !control.empty()) control.back()[2] = coordinateDouble(30, group.value);
    }
    // Control points can precede the fit points, so both are gathered in one pass and the choice
    // falls at the end.
    if (outline.points.empty()) outline.points = std::move(control);
}

} // namespace vellomar
