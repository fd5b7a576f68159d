/*
 * Turns the ACIS data of one entity into triangles, both as the kernel's mesh and as an indexed
 * model. read takes SAT text or SAB bytes into the same records, builds the bodies from them and
 * meshes these; fillModel then merges equal points and normals. The buffers are members used again
 * by each read, so results last only until the next one, and model() belongs to the entity only
 * after Meshed.
 */
#include "convert/acis_entity.h"

#include "acis/sab_reader.h"
#include "acis/sat_reader.h"
#include "dxf/record.h"
#include "foundation/numbers.h"

namespace vellomar {
bool isAcisSolidType(std::string_view type) { return type == "3DSOLID" || type == "BODY"; }

// Groups 1 and 3 of the modeler-geometry subclass: a 1 starts a line, a 3 goes on with it.
bool AcisEntityReader::gatherSat(const Record& record) {
    text_.clear();
    bool inGeometry = false, any = false;
    for (const Group& group : record.groups()) {
        // Each subclass marker sets this anew, so groups 1 and 3 of other subclasses are passed
        // over.
        if (group.code == 100) inGeometry = group.value == "AcDbModelerGeometry";
        else if (group.code >= 1000) break;
        else if (inGeometry && (group.code == 1 || group.code == 3)) {
            // Groups 1 "a", 3 "b", 1 "c" give "ab", a line break and "c" (shown here as already
            // decoded).
            if (group.code == 1 && any) text_ += '\n';
            appendDecodedSatLine(text_, group.value);
            any = true;
        }
    }
    return any;
}

AcisEntityReader::Outcome AcisEntityReader::read(const Record& record,
                                                 const std::function<bool(std::string&)>& sabOf) {
    // The layer and colour first: a fault there is the entity's, whatever its data holds.
    const Surface surface = readSurface(record);
    mesh_.clear();
    unread_.clear();
    problem_.clear();
    bool readable;
    // Text wins: sabOf is asked only when the entity has no SAT groups, and it may be an empty
    // function.
    if (gatherSat(record)) readable = readSat(text_, records_, problem_);
    else if (sabOf && sabOf(bytes_) && !bytes_.empty()) readable = readSab(bytes_, records_, problem_);
    else return Outcome::NoData;
    // The model is read only from records that were read whole; whichever step fails leaves its
    // reason in problem_.
    if (!readable || !readAcisModel(records_, acis_, problem_)) return Outcome::Unreadable;
    if (acis_.bodies.empty()) return Outcome::NoData;
    meshAcisModel(acis_, isAcisSolidType(record.type()), mesh_, unread_);
    fillModel();
    // Set after fillModel, which clears the model.
    model_.surface = surface;
    return Outcome::Meshed;
}

void AcisEntityReader::fillModel() {
    model_.clear();
    pointIndex_.clear();
    normalIndex_.clear();
    // For each mesh vertex, the index of its point and of its normal in the model.
    corners_.resize(mesh_.points.size());
    normalOf_.resize(mesh_.points.size());
    for (size_t v = 0; v < mesh_.points.size(); ++v) {
        const AcisPoint& p = mesh_.points[v];
        // emplace keeps the index of a point already there: points A, B, A give corners 0, 1, 0.
        // Only exactly equal coordinates merge; there is no tolerance.
        auto [point, added] = pointIndex_.emplace(p, static_cast<uint32_t>(model_.vertexCount()));
        if (added) {
            model_.addPoint(p);
            // Only for a new point, so that the written coordinates stay in step with the points.
            for (double coordinate : p) model_.endCoordinate(writeDouble(model_.coordinateRoom(), coordinate));
        }
        corners_[v] = point->second;
        // Normals are numbered apart from points: a cube's corner is one point but has three
        // normals, one for each face.
        auto [normal, fresh] = normalIndex_.emplace(mesh_.normals[v], static_cast<uint32_t>(model_.normals().size()));
        if (fresh) model_.addNormal(mesh_.normals[v]);
        normalOf_[v] = normal->second;
    }
    // Both lists are filled together, so that entry n of each describes the same triangle.
    for (const auto& t : mesh_.triangles) {
        model_.addTriangle(corners_[t[0]], corners_[t[1]], corners_[t[2]]);
        model_.addNormalTriangle(normalOf_[t[0]], normalOf_[t[1]], normalOf_[t[2]]);
    }
}

} // namespace vellomar
