#pragma once

#include "acis/acis_records.h"

#include <string>
#include <string_view>

namespace vellomar {

// DXF stores each SAT line of an ACIS entity in groups 1 (and 3 for the rest of a long line) with
// its characters substituted: "@" to "^" by the one of code 159 minus their own (an "A", stored as
// "^", has a blank added after it), the blank as it is, every other by its code XOR 0x5F. Appends
// the line as it was to `out`.
void appendDecodedSatLine(std::string& out, std::string_view stored);

// Reads SAT text (the three header lines, then records ended by "#", up to the end marker) into
// `records`, whose texts then point into `text`. Returns false, with `problem` saying why, for
// text that is no SAT.
bool readSat(std::string_view text, AcisRecords& records, std::string& problem);

} // namespace vellomar
