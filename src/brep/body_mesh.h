#pragma once

#include "acis/acis_body.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vellomar {

// The triangles of an ACIS entity's faces, in the drawing's axes: a normal at every vertex
// (smooth across a curved face; each face has vertices of its own, so the normals are sharp
// between faces), and for each triangle the face colour it carries (an index into `colours`,
// or -1 for the entity's own colour).
struct BodyMesh {
    std::vector<AcisPoint> points;
    std::vector<AcisPoint> normals;
    std::vector<std::array<uint32_t, 3>> triangles;
    std::vector<int> triangleColours;
    std::vector<AcisColour> colours;
    bool closed = false; // every body is a closed surface facing outwards

    void clear() {
        points.clear();
        normals.clear();
        triangles.clear();
        triangleColours.clear();
        colours.clear();
        closed = false;
    }
};

// A face that was left out, with the kind of its surface ("plane-surface", "spline-surface"), or
// a whole body (kUnreadBody) that the kernel could not mesh within its bounds.
inline constexpr const char* kUnreadBody = "body";
struct UnreadFace {
    std::string surfaceType;
    std::string why;
};

// The chord tolerance: triangles leave their faces by at most this share of the body's
// bounding-box diagonal, and neighbouring segments of an edge turn by at most the angle.
inline constexpr double kRelativeDeflection = 0.001;
inline constexpr double kAngularDeflection = 0.25; // radians

// Whether ACIS bodies can be meshed here: the mesher, a module that links Open CASCADE, was built
// and loads; if not, why not.
bool bodyMeshingAvailable();
const std::string& bodyMeshingProblem();

// Meshes every body of the model into `mesh`; a face that cannot be built or meshed is left out
// and named in `unread`. `solid`: the bodies are solids, whose meshes are made to face outwards
// and are told closed when they are.
void meshAcisModel(const AcisModel& model, bool solid, BodyMesh& mesh, std::vector<UnreadFace>& unread);

} // namespace vellomar
