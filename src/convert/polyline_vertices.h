#pragma once

#include <string_view>

namespace vellomar {
class Record;
class RecordSource;

// The next vertex record of a polyline, or nullptr at its SEQEND (which is read). The end of the
// section before the SEQEND is BadInput, naming the polyline as `what` ("mesh", "polyline"); the
// caller locates it at the polyline's header.
const Record* nextVertex(RecordSource& records, std::string_view what);

} // namespace vellomar
