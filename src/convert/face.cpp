#include "convert/face.h"

#include "convert/flat_triangle.h"
#include "convert/group_numbers.h"
#include "convert/mesh_model.h"
#include "dxf/code_slots.h"
#include "foundation/numbers.h"

#include <algorithm>

namespace vellomar {
namespace {

// The layer, then the corners 1 to 4, each x, y, z, then the colour's index and true colour.
constexpr std::array<int, 15> kCodes = {8, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, 62, 420};
constexpr CodeSlots<15> kSlots(kCodes);
constexpr int kCorners = 4;

using Point = MeshModel::Point;

// A face needs three distinct corners: one pair of equal corners still leaves a triangle.
bool hasTooFewCorners(const MeshModel& mesh) {
    int doubled = 0;
    for (int i = 0; i < kCorners; ++i) {
        for (int j = 0; j < kCorners; ++j) {
            if (i != j && mesh.point(i) == mesh.point(j)) {
                ++doubled;
                break;
            }
        }
    }
    return doubled > 2;
}

// The values of the face's codes. Drawings mostly write the layer and the corners in the order of
// kCodes, with other groups (handle, colour, flags) between them: then they are taken in one pass
// that expects the next code; any other order is looked up code by code.
void findValues(const Record& record, std::string_view (&values)[kCodes.size()]) {
    constexpr size_t kInOrder = 13; // the layer and the corners; the colour groups stand anywhere
    values[kInOrder] = values[kInOrder + 1] = {};
    size_t next = 0;
    for (const Group& group : record.groups()) {
        if (next < kInOrder && group.code == kCodes[next]) {
            values[next++] = group.value;
        } else if (group.code == kCodes[kInOrder] || group.code == kCodes[kInOrder + 1]) {
            std::string_view& colour = values[group.code == kCodes[kInOrder] ? kInOrder : kInOrder + 1];
            if (colour.data() == nullptr) colour = group.value; // the first counts
        } else if (std::find(kCodes.begin(), kCodes.begin() + kInOrder, group.code) != kCodes.begin() + kInOrder) {
            next = 0; // out of order, or twice: the first of each counts
            break;
        }
    }
    if (next < kInOrder) kSlots.find(record, values);
}

bool mayBeFlat(const Point& a, const Point& b, const Point& c) {
    return mayBeFlatWhenWritten(a, b, c, kDoubleRounding);
}

} // namespace

bool convert3DFace(const Record& record, MeshModel& mesh) {
    // Left uninitialised, unlike a plain array: every value is written before it is read.
    union Values {
        Values() {}
        std::string_view of[kCodes.size()];
    } found;
    std::string_view (&values)[kCodes.size()] = found.of;
    findValues(record, values);
    mesh.clear();
    mesh.surface.layer.assign(values[0]);
    mesh.surface.colour = readEntityColour(values[13], values[14]);
    for (int corner = 0; corner < kCorners; ++corner) {
        Point point;
        for (int axis = 0; axis < 3; ++axis) {
            size_t slot = 1 + static_cast<size_t>(corner * 3 + axis);
            DoubleText number = writeCoordinate(mesh.coordinateRoom(), kCodes[slot], values[slot]);
            point[static_cast<size_t>(axis)] = number.value;
            mesh.endCoordinate(number.end);
        }
        mesh.addPoint(point);
    }
    // Corners that lie on one line, or that the 15 digits written make equal, leave both triangles
    // without area.
    if (hasTooFewCorners(mesh) || (mayBeFlat(mesh.point(1), mesh.point(0), mesh.point(2)) &&
                                   mayBeFlat(mesh.point(0), mesh.point(2), mesh.point(3)))) {
        mesh.clear();
        return false;
    }
    mesh.addTriangle(1, 0, 2);
    mesh.addTriangle(0, 2, 3);
    return true;
}

} // namespace vellomar
