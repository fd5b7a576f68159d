#pragma once

#include "convert/mesh_builder.h"
#include "convert/ocs.h"

#include <span>

namespace vellomar {
class Record;

// How a 2D entity stands out of its plane: its thickness (group 39) along its extrusion direction
// (210/220/230), which also sets its object coordinate system (DXF's default: 0 and the z axis).
struct Extrusion {
    Ocs ocs;
    double thickness = 0;

    Vec3 offset() const { return thickness * ocs.z; }
};
Extrusion readExtrusion(const Record& record);

// The walls an outline (points in the drawing's axes) sweeps when moved by `offset`: one quad
// between each point and the next, and from the last back to the first when it is closed.
void addWalls(MeshBuilder& mesh, std::span<const Vec3> outline, bool closed, const Vec3& offset);
// The outline filled, and when `offset` is not zero filled again where the walls end.
void addCaps(MeshBuilder& mesh, std::span<const Vec3> outline, const Vec3& offset);

} // namespace vellomar
