#pragma once

#include "acis/acis_body.h"
#include "acis/acis_records.h"
#include "brep/body_mesh.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {
class Record;

// Whether an entity type that holds an ACIS body holds a solid (closed, facing outwards) rather
// than a sheet (REGION and the SURFACE kinds, drawn two-sided).
bool isAcisSolidType(std::string_view type);

// Reads the ACIS data of one entity and meshes its bodies; one reader serves a whole run, keeping
// its buffers.
class AcisEntityReader {
public:
    enum class Outcome {
        Meshed,     // mesh() holds the triangles (faces that could not be read are in unreadFaces())
        NoData,     // the entity holds no ACIS data (an empty region, a drawing's own placeholder)
        Unreadable, // its data is broken: problem() says how
    };

    // The SAT text of the entity's groups 1 and 3 (DXF R2000 to R2010) or, when it has none, the
    // SAB bytes that `sabOf` gives (from the drawing's ACDSDATA section, R2013 on; false when
    // there are none).
    Outcome read(const Record& record, const std::function<bool(std::string&)>& sabOf);

    const BodyMesh& mesh() const { return mesh_; }
    const std::vector<UnreadFace>& unreadFaces() const { return unread_; }
    const std::string& problem() const { return problem_; }

private:
    bool gatherSat(const Record& record);

    std::string text_;
    std::string bytes_;
    AcisRecords records_;
    AcisModel model_;
    BodyMesh mesh_;
    std::vector<UnreadFace> unread_;
    std::string problem_;
};

} // namespace vellomar
