#pragma once

#include "acis/acis_body.h"
#include "acis/acis_records.h"
#include "brep/body_mesh.h"
#include "convert/mesh_model.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
        Meshed,     // mesh() and model() hold the triangles (faces that could not be read are in unreadFaces())
        NoData,     // the entity holds no ACIS data (an empty region, a drawing's own placeholder)
        Unreadable, // its data is broken: problem() says how
    };

    // The SAT text of the entity's groups 1 and 3 (DXF R2000 to R2010) or, when it has none, the
    // SAB bytes that `sabOf` gives (from the drawing's ACDSDATA section, R2013 on; false when
    // there are none). The entity's layer and colour are read first (readSurface).
    Outcome read(const Record& record, const std::function<bool(std::string&)>& sabOf);

    // The triangles as the kernel gives them, with their face colours.
    const BodyMesh& mesh() const { return mesh_; }
    // The same as a mesh model: the body's points once each (its faces share the points of their
    // edges, so a solid's triangles close by their indices too), each corner's normal, the
    // triangles in the same order; its surface is the entity's.
    const MeshModel& model() const { return model_; }
    const std::vector<UnreadFace>& unreadFaces() const { return unread_; }
    const std::string& problem() const { return problem_; }

private:
    bool gatherSat(const Record& record);
    void fillModel();

    // A body's points and normals by their coordinates, to take each once.
    struct PointHash {
        size_t operator()(const std::array<double, 3>& p) const {
            return std::hash<double>{}(p[0]) ^ (std::hash<double>{}(p[1]) * 31) ^ (std::hash<double>{}(p[2]) * 961);
        }
    };

    std::string text_;
    std::string bytes_;
    AcisRecords records_;
    AcisModel acis_;
    BodyMesh mesh_;
    MeshModel model_;
    std::unordered_map<std::array<double, 3>, uint32_t, PointHash> pointIndex_, normalIndex_;
    std::vector<uint32_t> corners_, normalOf_;
    std::vector<UnreadFace> unread_;
    std::string problem_;
};

} // namespace vellomar
