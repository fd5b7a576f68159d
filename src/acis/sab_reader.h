#pragma once

#include "acis/acis_records.h"

#include <string>
#include <string_view>

namespace vellomar {

// Reads SAB bytes ("ACIS BinaryFile" or "ASM BinaryFile4", a header, then tagged values up to the
// end marker) into `records`, whose texts then point into `bytes`. Returns false, with `problem`
// saying why, for bytes that are no SAB or end too soon.
bool readSab(std::string_view bytes, AcisRecords& records, std::string& problem);

} // namespace vellomar
