#pragma once

#include <QIcon>

namespace vellomar::gui {

// The program's icon, the box of share/vellomar.svg drawn at the sizes a desktop asks for (16 to
// 256 pixels), built into the program: on X11 a window carries its own icon, whatever the
// desktop entry says.
QIcon programIcon();

} // namespace vellomar::gui
