#include "convert/solid.h"

#include "convert/extrusion.h"
#include "convert/group_numbers.h"
#include "dxf/record.h"

#include <vector>

namespace vellomar {

bool convertSolid(const Record& record, RecordSource&, MeshModel& mesh) {
    mesh.clear();
    mesh.surface = readSurface(record);
    const Extrusion extrusion = readExtrusion(record);
    // A 2D entity: every corner stands at the elevation of the first.
    const double elevation = coordinateDouble(30, record.value(30));
    auto corner = [&](int x) {
        return Vec3{coordinateDouble(x, record.value(x)), coordinateDouble(x + 10, record.value(x + 10)), elevation};
    };
    // The corners zig-zag: the outline runs 1, 2, 4, 3. A missing fourth corner is the third.
    const Vec3 third = corner(12);
    const Vec3 fourth = record.find(13) ? corner(13) : third;
    std::vector<Vec3> outline{corner(10), corner(11), fourth};
    if (fourth != third) outline.push_back(third);
    for (Vec3& point : outline) point = extrusion.ocs.apply(point);
    MeshBuilder builder(mesh);
    addCaps(builder, outline, extrusion.offset());
    if (extrusion.thickness != 0) addWalls(builder, outline, true, extrusion.offset());
    return builder.finish();
}

} // namespace vellomar
