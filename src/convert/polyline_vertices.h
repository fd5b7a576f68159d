#pragma once

#include "foundation/input_place.h"

#include <string_view>

namespace vellomar {
class Record;
class RecordSource;

// The next vertex record of a polyline whose header stands at `header`, or nullptr
// at its SEQEND (which is read). The end of the section before the SEQEND is BadInput, naming the
// polyline as `what` ("mesh", "polyline").
const Record* nextVertex(RecordSource& records, std::string_view what, const InputPlace& header);

} // namespace vellomar
