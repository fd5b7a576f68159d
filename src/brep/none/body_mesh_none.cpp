#include "brep/body_mesh.h"

namespace vellomar {

// Built without Open CASCADE: no body is meshed, and the run says so once.
bool bodyMeshingAvailable() { return false; }

void meshAcisModel(const AcisModel&, bool, BodyMesh& mesh, std::vector<UnreadFace>&) { mesh.clear(); }

} // namespace vellomar
