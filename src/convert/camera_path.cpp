/*
 * Reads a polyline as a path in two steps. readCameraPath takes the kind and frame count from the
 * parameter list and copies what later messages need; readPathPoints then pulls vertex records up
 * to the SEQEND and hands each point to the sink as soon as it is read. An error partway therefore
 * leaves the sink holding the points before it.
 */
#include "convert/camera_path.h"

#include "convert/value_checks.h"
#include "dxf/param_list.h"
#include "dxf/record.h"
#include "dxf/record_source.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

namespace vellomar {
namespace {

// The frame number counts as a 16-bit integer, as the frame count does.
constexpr int kMostPoints = 32767;

constexpr PathKind kPathKinds[] = {
    {"cpath", "camera path", true},
    {"tpath", "target path", true},
    {"svpath", "sky-vector path", false},
};

bool endsTheSection(std::string_view type) { return type == "ENDSEC" || type == "EOF"; }

ConversionError missingSeqend(const CameraPath& path) {
    ConversionError error(ErrorKind::InputPastEnd, "the path polyline has no SEQEND");
    error.locate(path.polylineType, path.place);
    return error;
}

// One vertex's point, each coordinate checked.
struct VertexPoint {
    std::string_view x, y, z;
    PathPoint point;
};
VertexPoint readPoint(const Record& vertex) {
    std::string_view x = requireNumber(vertex.value(10), "path point x");
    std::string_view y = requireNumber(vertex.value(20), "path point y");
    std::string_view z = requireNumber(vertex.value(30), "path point z");
    return {x, y, z, {toDouble(x), toDouble(y), toDouble(z)}};
}

} // namespace

const PathKind* findPathKind(std::string_view keyword) {
    for (const PathKind& kind : kPathKinds)
        if (kind.keyword == keyword) return &kind;
    return nullptr;
}

CameraPath readCameraPath(const Record& polyline, std::string_view list) {
    CameraPath path;
    path.kind = findPathKind(getListItem(list, 0));
    if (!path.kind) throw ConversionError(ErrorKind::BadInput, quotedText(getListItem(list, 0)) + " is no path keyword");
    path.polylineType = polyline.type();
    path.place = polyline.place();
    // For a sky-vector path item 2 is not looked at and frames stays empty.
    if (path.kind->setsFrameCount)
        path.frames = requireInt16(getListItem(list, 2), std::string(path.kind->name) + " frame count");
    return path;
}

int readPathPoints(const CameraPath& path, RecordSource& records, PathSink& sink) {
    int points = 0;
    try {
        for (const Record* vertex = &records.next();; vertex = &records.next()) {
            std::string_view type = vertex->type();
            if (type == "SEQEND") break;
            if (endsTheSection(type)) throw missingSeqend(path);
            VertexPoint read;
            try {
                // Tested before the point is read: the 32767th vertex still passes, and the next
                // one throws whatever its coordinates are.
                if (points == kMostPoints)
                    throw ConversionError(ErrorKind::Overflow, "a path holds at most 32767 points");
                read = readPoint(*vertex);
            } catch (ConversionError& error) {
                error.locate(type, vertex->place());
                throw;
            }
            ++points;
            // The texts are views, and the next call of next() may replace the record behind them,
            // so a sink copies what it keeps.
            sink.addPoint(read.x, read.y, read.z, read.point);
        }
    } catch (const ConversionError& error) {
        // Input that ends inside next() gives an error without a location; it becomes the same
        // error at the polyline as an ENDSEC gives. Errors already located at a vertex pass
        // through unchanged.
        if (error.kind() == ErrorKind::InputPastEnd && !error.hasLocation()) throw missingSeqend(path);
        throw;
    }
    return points;
}

} // namespace vellomar
