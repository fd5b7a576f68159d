#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class EntityReader;

// A polygon-mesh POLYLINE (its header record already read) as one mesh; reads its vertex records
// and the SEQEND through the reader, so the next record read is the entity after the mesh.
std::string convertPolyMesh(std::string_view header, EntityReader& reader);
} // namespace vellomar
