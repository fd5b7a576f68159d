#include "output/path_file.h"

#include "convert/camera_path.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "output/output_context.h"
#include "output/pov_point.h"

#include <vector>

namespace vellomar {
namespace {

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

// The points a path's kind keeps for the camera's check, or null.
std::vector<PathPoint>* keptPoints(const PathKind& kind, SceneState& state) {
    if (kind.keyword == "cpath") return &state.cameraPath;
    if (kind.keyword == "tpath") return &state.targetPath;
    return nullptr;
}

// The point records into the file, one by one: the frame number, then the vertex as a POV-Ray point.
class PathText : public PathSink {
public:
    PathText(OutputFile& file, std::vector<PathPoint>* kept) : file_(file), kept_(kept) {}

    void addPoint(std::string_view x, std::string_view y, std::string_view z, const PathPoint& point) override {
        record_.clear();
        appendInteger(record_, ++frame_);
        record_ += ',';
        appendPovPoint(record_, x, y, z);
        record_ += ',';
        if (kept_) kept_->push_back(point);
        file_.write(record_);
    }

private:
    OutputFile& file_;
    std::vector<PathPoint>* kept_;
    std::string record_;
    int frame_ = 0;
};

} // namespace

void writePathFile(const CameraPath& path, OutputContext& ctx) {
    const PathKind& kind = *path.kind;
    markPath(kind, ctx.state);
    if (path.frames) ctx.state.frameCount = *path.frames;

    const std::string fileName = ctx.files.pathFile(kind.keyword.front());
    std::vector<PathPoint>* kept = keptPoints(kind, ctx.state);
    if (kept) kept->clear();
    // A later path of the same kind replaces an earlier one.
    ctx.outputs.discard(fileName);
    OutputFile file(ctx.outputs, fileName);
    PathText text(file, kept);
    const int points = readPathPoints(path, ctx.records, text);
    file.close();

    // The macro reads the point of a frame from the file: an empty one has none, not even the first.
    if (points == 0) {
        ConversionError error(ErrorKind::BadInput, "the " + std::string(kind.name) + " has no points");
        error.locate(path.polylineType, path.place);
        throw error;
    }
    if (path.frames && points < *path.frames)
        ctx.reporter.warn(std::string(kind.name) + " (" + path.polylineType + " at " + path.place.text() + ") has " +
                          std::to_string(points) + " points for " + std::to_string(*path.frames) +
                          " frames: the later frames will not render");
}

} // namespace vellomar
