/*
 * Reads how an entity is extruded and turns outlines into the faces of the swept body. Walls and
 * caps take the same outline and offset, both already in the drawing's axes, and add to the
 * builder they are given; finishing it is left to the caller.
 */
#include "convert/extrusion.h"

#include "convert/group_numbers.h"
#include "dxf/record.h"

#include <vector>

namespace vellomar {

Extrusion readExtrusion(const Record& record) {
    // Only a missing 230 becomes 1; one written as 0 is kept, as for a normal along x.
    std::string_view z = record.value(230);
    Vec3 normal{coordinateDouble(210, record.value(210)), coordinateDouble(220, record.value(220)),
                isMissingGroup(z) ? 1.0 : coordinateDouble(230, z)};
    return {ocsOf(normal), coordinateDouble(39, record.value(39))};
}

void addWalls(MeshBuilder& mesh, std::span<const Vec3> outline, bool closed, const Vec3& offset) {
    if (outline.size() < 2) return;
    std::vector<uint32_t> bottom, top;
    for (const Vec3& point : outline) {
        bottom.push_back(mesh.vertex(point));
        top.push_back(mesh.vertex(point + offset));
    }
    const size_t n = outline.size();
    // Two points make one wall, closed or not.
    const size_t walls = closed && n > 2 ? n : n - 1;
    // Four points give four walls when closed, the last from point 3 to point 0, and three when
    // open, where the remainder never wraps.
    for (size_t i = 0; i < walls; ++i) {
        const size_t j = (i + 1) % n;
        mesh.quad(bottom[i], bottom[j], top[j], top[i]);
    }
}

void addCaps(MeshBuilder& mesh, std::span<const Vec3> outline, const Vec3& offset) {
    std::vector<uint32_t> corners;
    for (const Vec3& point : outline) corners.push_back(mesh.vertex(point));
    mesh.polygon(corners);
    // Without an offset the second cap would cover the first.
    if (offset == Vec3{0, 0, 0}) return;
    corners.clear();
    for (const Vec3& point : outline) corners.push_back(mesh.vertex(point + offset));
    mesh.polygon(corners);
}

} // namespace vellomar
