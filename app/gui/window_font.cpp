/*
 * Starts from the application's font, so attributes other than family and size carry over.
 */
#include "window_font.h"

#include <QApplication>

namespace vellomar::gui {

QFont windowFont() {
    QFont face = QApplication::font();
    // Order is preference: a later family serves only where earlier ones are missing.
    face.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Helvetica")});
    face.setPointSize(8);
    return face;
}

} // namespace vellomar::gui
