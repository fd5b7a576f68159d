#pragma once

#include "foundation/input_place.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellomar {
class Record;
class RecordSource;

// A point of a camera or target path, in the drawing's axes.
using PathPoint = std::array<double, 3>;

// The kinds of path a polyline with the program's data describes.
struct PathKind {
    std::string_view keyword; // "cpath", "tpath", "svpath"
    std::string_view name;    // for messages
    bool setsFrameCount;
};
// The kind of the keyword, or null for one that names no path.
const PathKind* findPathKind(std::string_view keyword);

// A path polyline as its header gives it: its kind, the frame count it sets (the camera and the
// target path: list item 2, a 16-bit integer), and its type and place for the messages about it,
// which outlive the record once its vertices are read.
struct CameraPath {
    const PathKind* kind = nullptr;
    std::optional<int16_t> frames;
    std::string polylineType;
    InputPlace place;
};
// A list whose keyword names no path is BadInput.
CameraPath readCameraPath(const Record& polyline, std::string_view list);

// Where a path's points go while its vertices are read: each point's coordinates as the drawing
// writes them (numbers) and as values.
class PathSink {
public:
    virtual ~PathSink() = default;
    virtual void addPoint(std::string_view x, std::string_view y, std::string_view z, const PathPoint& point) = 0;
};

// Reads the path's vertex records from `records` up to its SEQEND, which is read too, and hands
// each point on; returns how many there were. A path holds at most 32767 points (its frames are
// counted in 16 bits): more is Overflow, a coordinate that is no number TypeMismatch, both located
// at their vertex; the end of the section before the SEQEND is InputPastEnd at the polyline.
int readPathPoints(const CameraPath& path, RecordSource& records, PathSink& sink);

} // namespace vellomar
