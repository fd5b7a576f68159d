#include "program_icon.h"

// The pictures are built into the window's static library: they are brought in by name.
static void initProgramIcon() { Q_INIT_RESOURCE(program_icon); }

namespace vellomar::gui {

QIcon programIcon() {
    initProgramIcon();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace vellomar::gui
