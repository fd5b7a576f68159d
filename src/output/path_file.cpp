#include "output/path_file.h"

#include "convert/pov_point.h"
#include "dxf/param_list.h"
#include "dxf/record_source.h"
#include "output/value_checks.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "foundation/quoted_text.h"
#include "output/output_context.h"

#include <optional>

namespace vellomar {
namespace {

// The frame number counts as a 16-bit integer, as the frame count does.
constexpr int kMostPoints = 32767;

struct PathKind {
    std::string_view keyword;
    std::string_view name; // for messages
    bool setsFrameCount;
};

constexpr PathKind kPathKinds[] = {
    {"cpath", "camera path", true},
    {"tpath", "target path", true},
    {"svpath", "sky-vector path", false},
};

const PathKind& pathKind(std::string_view keyword) {
    for (const PathKind& kind : kPathKinds)
        if (kind.keyword == keyword) return kind;
    throw ConversionError(ErrorKind::BadInput, quotedText(keyword) + " is no path keyword");
}

void markPath(const PathKind& kind, SceneState& state) {
    if (kind.keyword == "cpath") {
        state.cameraPathFound = true;
        state.cameraDeclared = true;
    } else if (kind.keyword == "tpath") {
        state.targetPathFound = true;
    } else {
        state.skyPathFound = true;
    }
}

bool endsTheSection(std::string_view type) { return type == "ENDSEC" || type == "EOF"; }

ConversionError missingSeqend(std::string_view polylineType, const InputPlace& polylinePlace) {
    ConversionError error(ErrorKind::InputPastEnd, "the path polyline has no SEQEND");
    error.locate(polylineType, polylinePlace);
    return error;
}

// One point record: the frame number, then the vertex as a POV-Ray point, each value copied as
// the drawing writes it. Returns the point.
PathPoint appendPointRecord(std::string& out, int frame, const Record& vertex) {
    std::string_view x = requireNumber(vertex.value(10), "path point x");
    std::string_view y = requireNumber(vertex.value(20), "path point y");
    std::string_view z = requireNumber(vertex.value(30), "path point z");
    appendInteger(out, frame);
    out += ',';
    appendPovPoint(out, x, y, z);
    out += ',';
    return {toDouble(x), toDouble(y), toDouble(z)};
}

// The points a path's kind keeps for the camera's check, or null.
std::vector<PathPoint>* keptPoints(const PathKind& kind, SceneState& state) {
    if (kind.keyword == "cpath") return &state.cameraPath;
    if (kind.keyword == "tpath") return &state.targetPath;
    return nullptr;
}

} // namespace

void writePathFile(const Record& polyline, std::string_view list, OutputContext& ctx) {
    const PathKind& kind = pathKind(getListItem(list, 0));
    // The polyline's record is gone once its first vertex is read.
    const std::string polylineType(polyline.type());
    const InputPlace polylinePlace = polyline.place();

    std::optional<int16_t> frames;
    if (kind.setsFrameCount) frames = requireInt16(getListItem(list, 2), std::string(kind.name) + " frame count");
    markPath(kind, ctx.state);
    if (frames) ctx.state.frameCount = *frames;

    const std::string path = ctx.files.pathFile(kind.keyword.front());
    int points = 0;
    std::vector<PathPoint>* kept = keptPoints(kind, ctx.state);
    if (kept) kept->clear();
    try {
        const Record* vertex = &ctx.records.next();
        // A later path of the same kind replaces an earlier one; the text has no line end at all.
        ctx.outputs.discard(path);
        OutputFile file(ctx.outputs, path);
        std::string pointRecord;
        for (;;) {
            std::string_view type = vertex->type();
            if (type == "SEQEND") break;
            if (endsTheSection(type)) throw missingSeqend(polylineType, polylinePlace);
            try {
                if (points == kMostPoints)
                    throw ConversionError(ErrorKind::Overflow, "a path holds at most 32767 points");
                pointRecord.clear();
                PathPoint point = appendPointRecord(pointRecord, ++points, *vertex);
                if (kept) kept->push_back(point);
            } catch (ConversionError& error) {
                error.locate(type, vertex->place());
                throw;
            }
            file.write(pointRecord);
            vertex = &ctx.records.next();
        }
        file.close();
    } catch (const ConversionError& error) {
        if (error.kind() == ErrorKind::InputPastEnd && !error.hasLocation())
            throw missingSeqend(polylineType, polylinePlace);
        throw;
    }

    // The macro reads the point of a frame from the file: an empty one has none, not even the first.
    if (points == 0) {
        ConversionError error(ErrorKind::BadInput, "the " + std::string(kind.name) + " has no points");
        error.locate(polylineType, polylinePlace);
        throw error;
    }
    if (frames && points < *frames)
        ctx.reporter.warn(std::string(kind.name) + " (" + polylineType + " at " + polylinePlace.text() +
                      ") has " + std::to_string(points) + " points for " + std::to_string(*frames) +
                      " frames: the later frames will not render");
}

} // namespace vellomar
