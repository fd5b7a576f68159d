#include "convert/acis_entity.h"

#include "acis/sab_reader.h"
#include "acis/sat_reader.h"
#include "dxf/record.h"


namespace vellomar {
bool isAcisSolidType(std::string_view type) { return type == "3DSOLID" || type == "BODY"; }

// Groups 1 and 3 of the modeler-geometry subclass: a 1 starts a line, a 3 goes on with it.
bool AcisEntityReader::gatherSat(const Record& record) {
    text_.clear();
    bool inGeometry = false, any = false;
    for (const Group& group : record.groups()) {
        if (group.code == 100) inGeometry = group.value == "AcDbModelerGeometry";
        else if (group.code >= 1000) break;
        else if (inGeometry && (group.code == 1 || group.code == 3)) {
            if (group.code == 1 && any) text_ += '\n';
            appendDecodedSatLine(text_, group.value);
            any = true;
        }
    }
    return any;
}

AcisEntityReader::Outcome AcisEntityReader::read(const Record& record,
                                                 const std::function<bool(std::string&)>& sabOf) {
    mesh_.clear();
    unread_.clear();
    problem_.clear();
    bool readable;
    if (gatherSat(record)) readable = readSat(text_, records_, problem_);
    else if (sabOf && sabOf(bytes_) && !bytes_.empty()) readable = readSab(bytes_, records_, problem_);
    else return Outcome::NoData;
    if (!readable || !readAcisModel(records_, model_, problem_)) return Outcome::Unreadable;
    if (model_.bodies.empty()) return Outcome::NoData;
    meshAcisModel(model_, isAcisSolidType(record.type()), mesh_, unread_);
    return Outcome::Meshed;
}

} // namespace vellomar
