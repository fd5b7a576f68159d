// vellomar: the window. Without switches it waits for the user to choose a drawing; a drawing
// named alone ("vellomar house.dxf", as a file manager opens it) is chosen; with /iDRAWING.dxf it
// converts that drawing, and with /oSCENE.pov as well it does so without dialogs (see
// command_line.h). Setting VELLOMAR_AUTO_CLOSE=1 closes every message box at once and copies its
// text to standard output, so that "/i... /o... /qT" runs to its end unattended.
#include "dialogs.h"
#include "frm_main.h"
#include "program_icon.h"
#include "window_font.h"

#include <QApplication>

#include <csignal>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A file over the size limit (ulimit -f) is a write that fails and is said, not a signal that
    // closes the window mid-run.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv); // takes Qt's own options (-platform, -style) out of argv
    QApplication::setApplicationName(QStringLiteral("Vellomar"));
    QApplication::setDesktopFileName(QStringLiteral("vellomar")); // the desktop entry, and its icon, are the window's
    QApplication::setFont(vellomar::gui::windowFont()); // menus and dialogs as well
    QApplication::setWindowIcon(vellomar::gui::programIcon()); // every window's, on X11 too

    std::vector<std::string> arguments(argv + 1, argv + argc);
    vellomar::gui::QtDialogs dialogs(qEnvironmentVariable("VELLOMAR_AUTO_CLOSE") == QStringLiteral("1"));
    vellomar::gui::FrmMain window(dialogs);
    vellomar::gui::LoadResult load = window.formLoad(arguments);
    if (load.endProgram) return load.exitStatus;
    window.show();
    return app.exec();
}
