#include "convert/polyline_vertices.h"

#include "dxf/record_source.h"
#include "foundation/errors.h"

#include <string>

namespace vellomar {

const Record* nextVertex(RecordSource& records, std::string_view what) {
    const Record& record = records.next();
    std::string_view type = record.type();
    if (type == "SEQEND") return nullptr;
    // Without this the end of the section or of the block would be taken for a vertex.
    if (type == "ENDSEC" || type == "ENDBLK") {
        const char* end = type == "ENDSEC" ? "section" : "block";
        ConversionError error(ErrorKind::BadInput,
                              "the " + std::string(what) + " has no SEQEND before the end of its " + end);
        error.markStructural();
        throw error;
    }
    return &record;
}

} // namespace vellomar
