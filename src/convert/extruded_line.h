#pragma once

namespace vellomar {
class MeshModel;
class Record;
class RecordSource;

// A LINE with a thickness as the wall it sweeps along its extrusion direction: its ends are in the
// drawing's axes. False for a line without thickness (a line draws no surface). `records` is not
// read.
bool convertExtrudedLine(const Record& record, RecordSource& records, MeshModel& mesh);
} // namespace vellomar
