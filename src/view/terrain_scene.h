#pragma once

#include "view/view_scene.h"

#include <cstddef>

namespace vellomar {

// A drawing made up for measuring and testing the 3D view: a rolling terrain of about `triangles`
// triangles in square cells, each cell a face of its own (four corners, two triangles), built
// through the view's scene builder as a conversion hands 3DFACEs on.
ViewScene terrainScene(size_t triangles);

} // namespace vellomar
