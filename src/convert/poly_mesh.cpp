#include "convert/poly_mesh.h"

#include "dxf/entity_reader.h"
#include "dxf/group_value.h"

namespace vellomar {
// Stand-in until meshes are converted: passes over the vertices.
std::string convertPolyMesh(std::string_view, EntityReader& reader) {
    while (getGroupValue("0", reader.readEntity()) != "SEQEND") {
    }
    return {};
}
} // namespace vellomar
