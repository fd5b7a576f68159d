/*
 * Builds a triangle mesh from the vertices and face list of a MESH entity in one forward walk over
 * its AcDbSubDMesh groups. The index i is shared by the steps and never goes back, so the vertices
 * have to be read before the face list. The list is gathered whole and then split into faces,
 * which MeshBuilder turns into triangles; its finish() decides the result.
 */
#include "convert/mesh_entity.h"

#include "convert/group_numbers.h"
#include "convert/mesh_builder.h"
#include "convert/surface.h"
#include "dxf/record.h"
#include "dxf/subclass_groups.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <cmath>
#include <vector>

namespace vellomar {
namespace {

[[noreturn]] void throwBadList(const std::string& detail) {
    throw ConversionError(ErrorKind::BadInput, "the face list of the mesh " + detail);
}

// A count or number of the face list: a whole number of 32 bits at least 0.
size_t listNumber(const Group& group) {
    const double value = toDouble(group.value);
    if (value < 0 || value > 4294967295.0 || value != std::floor(value))
        throw ConversionError(ErrorKind::TypeMismatch, "group " + std::to_string(group.code) + ": \"" +
                                                           std::string(group.value) + "\" is no count");
    return static_cast<size_t>(value);
}

} // namespace

bool convertMeshEntity(const Record& record, RecordSource&, MeshModel& mesh) {
    mesh.clear();
    mesh.surface = readSurface(record);
    MeshBuilder builder(mesh);
    const auto groups = subclassGroups(record, "AcDbSubDMesh");
    size_t i = 0;
    auto findCode = [&](int code) {
        while (i < groups.size() && groups[i].code != code) ++i;
        return i < groups.size();
    };

    if (!findCode(92)) return false;
    size_t vertices = listNumber(groups[i++]);
    for (size_t v = 0; v < vertices; ++v) {
        if (!findCode(10)) throwBadList("lists fewer vertices than group 92 counts");
        Vec3 point{toDouble(groups[i].value), 0, 0};
        // A missing 20 or 30 leaves that coordinate 0, and the first group with another code ends
        // the vertex.
        for (++i; i < groups.size() && (groups[i].code == 20 || groups[i].code == 30); ++i)
            point[groups[i].code == 20 ? 1 : 2] = toDouble(groups[i].value);
        builder.vertex(point);
    }

    if (!findCode(93)) return builder.finish();
    const size_t items = listNumber(groups[i++]);
    std::vector<size_t> list;
    // Room for at most 65536 items is set aside up front, so a huge count in group 93 takes no
    // memory before its items are there.
    list.reserve(std::min<size_t>(items, 1 << 16));
    for (; list.size() < items && i < groups.size() && groups[i].code == 90; ++i) list.push_back(listNumber(groups[i]));
    if (list.size() < items) throwBadList("has fewer items than group 93 counts");

    std::vector<uint32_t> corners;
    for (size_t at = 0; at < list.size();) {
        const size_t count = list[at++];
        // The list 3 0 1 2 4 0 1 fails here: its second face wants 4 corners and 2 items are left.
        // Comparing with the rest avoids a sum that could overflow.
        if (count > list.size() - at) throwBadList("ends inside a face");
        corners.clear();
        for (size_t c = 0; c < count; ++c) {
            const size_t number = list[at++];
            if (number >= vertices)
                throwBadList("numbers vertex " + std::to_string(number) + " of " + std::to_string(vertices));
            // The cast loses nothing: number is below vertices, which listNumber holds to 32 bits.
            corners.push_back(static_cast<uint32_t>(number));
        }
        builder.polygon(corners);
    }
    return builder.finish();
}

} // namespace vellomar
