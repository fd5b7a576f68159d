#include "convert/polyface.h"

#include "convert/group_numbers.h"
#include "convert/mesh_builder.h"
#include "convert/polyline_vertices.h"
#include "convert/surface.h"
#include "dxf/code_slots.h"
#include "foundation/errors.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vellomar {
namespace {

enum Group { kX, kY, kZ, kFlags, kFirstCorner, kLayer = kFirstCorner + 4, kColour, kTrueColour, kGroupCount };
constexpr std::array<int, kGroupCount> kCodes = {10, 20, 30, 70, 71, 72, 73, 74, 8, 62, 420};
constexpr CodeSlots<kGroupCount> kSlots(kCodes);

constexpr int kFaceFlag = 128, kPointFlag = 64;

// A face's surface as CAD shows it: its own colour on its own layer (group 8, else the mesh's);
// BYLAYER (256), that layer's; BYBLOCK (0), the mesh's. A face without a colour has the mesh's too,
// as writers leave it out where the mesh's colour is meant. The mesh's surface is kOwnSurface.
uint32_t faceSurface(MeshModel& mesh, std::string_view layer, std::string_view index, std::string_view trueColour) {
    if (index.empty() && trueColour.empty()) return MeshModel::kOwnSurface;
    const EntityColour colour = readColourGroups(index, trueColour);
    const Surface surface{layer.empty() ? mesh.surface.layer : std::string(layer), colour};
    if (colour.kind == EntityColour::Kind::ByBlock || surface == mesh.surface) return MeshModel::kOwnSurface;
    return mesh.addFaceSurface(surface);
}

} // namespace

bool convertPolyface(const Record& header, RecordSource& records, MeshModel& mesh) {
    mesh.clear();
    mesh.surface = readSurface(header);
    MeshBuilder builder(mesh);
    // Faces come after the points they number; a face's corners wait until all points are read.
    std::vector<std::array<int, 4>> faces;
    std::vector<InputPlace> facePlaces;
    std::vector<uint32_t> faceSurfaces; // by face: MeshModel's number of its surface
    while (const Record* vertex = nextVertex(records, "polyface mesh")) {
        const Record& record = *vertex;
        std::string_view type = record.type();
        std::string_view values[kGroupCount];
        kSlots.find(record, values);
        try {
            const int flags = groupInt16OrZero(70, values[kFlags]);
            if ((flags & kFaceFlag) && !(flags & kPointFlag)) {
                std::array<int, 4> corners{};
                for (int i = 0; i < 4; ++i) {
                    const int number = groupInt16OrZero(kCodes[kFirstCorner + i], values[kFirstCorner + i]);
                    corners[static_cast<size_t>(i)] = std::abs(number);
                }
                faces.push_back(corners);
                facePlaces.push_back(record.place());
                faceSurfaces.push_back(faceSurface(mesh, values[kLayer], values[kColour], values[kTrueColour]));
            } else {
                builder.vertex({coordinateDouble(10, values[kX]), coordinateDouble(20, values[kY]),
                                coordinateDouble(30, values[kZ])});
            }
        } catch (ConversionError& error) {
            error.locate(type, record.place()); // the vertex, not the mesh
            throw;
        }
    }
    const size_t points = mesh.vertexCount();
    for (size_t f = 0; f < faces.size(); ++f) {
        uint32_t corners[4];
        size_t count = 0;
        for (int number : faces[f]) {
            if (number == 0) continue;
            if (static_cast<size_t>(number) > points) {
                ConversionError error(ErrorKind::SubscriptOutOfRange,
                                      "the face numbers point " + std::to_string(number) + " of a polyface mesh with " +
                                          std::to_string(points));
                error.locate("VERTEX", facePlaces[f]);
                throw error;
            }
            corners[count++] = static_cast<uint32_t>(number - 1);
        }
        const size_t first = mesh.triangles().size();
        builder.polygon(std::span<const uint32_t>(corners, count));
        if (faceSurfaces[f] != MeshModel::kOwnSurface) mesh.setTriangleSurface(first, faceSurfaces[f]);
    }
    // Faces all of one surface make it the mesh's.
    if (!faces.empty() && faceSurfaces.front() != MeshModel::kOwnSurface &&
        std::all_of(faceSurfaces.begin(), faceSurfaces.end(), [&](uint32_t s) { return s == faceSurfaces.front(); })) {
        mesh.surface = mesh.faceSurfaces()[faceSurfaces.front()];
        mesh.clearFaceSurfaces();
    }
    return builder.finish();
}

} // namespace vellomar
