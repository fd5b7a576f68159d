#pragma once

#include "convert/extents.h"
#include "foundation/view_request.h"

#include <string>
#include <vector>

namespace vellomar {

// The view a drawing gets when it brings none of its own, as lines of the scene file (without line
// ends): a camera framed on the extents, looking from the direction CAD calls south-east isometric
// (from the east, the south and above at once) with the drawing's z axis up, its field of view
// set at render time for the picture's width over height, and a background;
// lights that show the shape: a key light above and to the left of the camera, casting shadows,
// and a softer fill light from the right without shadows, both far off. Nothing for empty extents.
std::vector<std::string> defaultCamera(const Extents& extents);
std::vector<std::string> defaultLights(const Extents& extents);

// The camera the user chose instead, with the same picture size rules and background: a standard
// view framed as the default one is (nothing for empty extents), a camera aimed from one point at
// another with its angle taking in the extents, or an exact camera with its own angle. A sky other
// than the drawing's z axis is written.
std::vector<std::string> requestedCameraLines(const ViewRequest& request, const Extents& extents);

} // namespace vellomar
