#pragma once

namespace vellomar {
struct CameraPath;
struct OutputContext;

// Writes the points of a camera, target or sky-vector path (its polyline's record just read) into
// its path file as its vertex records are read from the run's records, and notes the path and
// its frame count in the state: each point as its frame number and the point "<x, z, y>", each
// coordinate copied as the drawing writes it, with a comma after each, and no line end at all. A
// later path of a kind replaces an earlier one. A path without points is BadInput (the macro
// reads a frame's point from the file); a camera or target path with fewer points than frames is
// warned of.
void writePathFile(const CameraPath& path, OutputContext& ctx);
} // namespace vellomar
