#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class EntityReader;

// A polygon-mesh POLYLINE (its header record already read) as one mesh; reads its vertex records
// and the SEQEND through the reader, so the next record read is the entity after the mesh.
// A mesh of fewer than 2 x 2 vertices has no triangle and gives the empty text, since POV-Ray
// refuses a mesh without triangles. Fewer vertex records than M x N is SubscriptOutOfRange; the
// end of the section before the SEQEND is BadInput.
std::string convertPolyMesh(std::string_view header, EntityReader& reader);
} // namespace vellomar
