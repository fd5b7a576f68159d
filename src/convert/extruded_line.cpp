/*
 * Sweeps a line's two ends into a single wall; a line without thickness returns before the mesh is
 * touched.
 */
#include "convert/extruded_line.h"

#include "convert/extrusion.h"
#include "convert/group_numbers.h"
#include "dxf/record.h"

namespace vellomar {

bool convertExtrudedLine(const Record& record, RecordSource&, MeshModel& mesh) {
    const Extrusion extrusion = readExtrusion(record);
    if (extrusion.thickness == 0) return false;
    mesh.clear();
    mesh.surface = readSurface(record);
    // The three codes of a point lie ten apart: 10 gives 10, 20 and 30, and 11 gives 11, 21 and
    // 31.
    auto point = [&](int x) {
        return Vec3{coordinateDouble(x, record.value(x)), coordinateDouble(x + 10, record.value(x + 10)),
                    coordinateDouble(x + 20, record.value(x + 20))};
    };
    const Vec3 ends[] = {point(10), point(11)};
    MeshBuilder builder(mesh);
    addWalls(builder, ends, false, extrusion.offset());
    return builder.finish();
}

} // namespace vellomar
