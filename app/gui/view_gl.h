#pragma once

#include <QSurfaceFormat>

namespace vellomar::gui {

// The OpenGL the 3D view asks for: 3.3 core (or OpenGL ES 3), a depth buffer. Mesa's software
// renderer (llvmpipe) gives it, so the view works without a GPU and under Xvfb.
QSurfaceFormat viewFormat();

// Whether this display gives such a context; looked at once. Qt's offscreen platform gives none.
bool openGlAvailable();

} // namespace vellomar::gui
