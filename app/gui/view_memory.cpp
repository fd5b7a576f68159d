/*
 * Keeps one view per drawing as a line of text in an INI file. remember() encodes the view under a
 * key made from the absolute path; viewFor() looks up the same key and decodes strictly, so a
 * missing or damaged entry gives no view.
 */
#include "view_memory.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <cmath>

namespace vellomar::gui {
namespace {

// Beside the window's other settings.
QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Vellomar", "Vellomar"); }

// A key of its own per drawing: QSettings reads "/" in keys as groups.
QString keyFor(const QString& drawing) {
    // Percent-encoding turns "/" into "%2F", so the path stays one key, and leaves ASCII only,
    // which Latin-1 holds without loss.
    return QStringLiteral("views/") +
           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(drawing).absoluteFilePath()));
}

// "x,y,z;x,y,z;x,y,z;angle": location, target, sky and angle, each number to the last digit.
QString encode(const ViewRequest& view) {
    // Seventeen significant digits bring a double back exactly.
    auto point = [](const ViewRequest::Point& p) {
        return QStringLiteral("%1,%2,%3").arg(p[0], 0, 'g', 17).arg(p[1], 0, 'g', 17).arg(p[2], 0, 'g', 17);
    };
    return point(view.location) + ';' + point(view.lookAt) + ';' + point(view.sky) + ';' +
           QString::number(view.angle, 'g', 17);
}

std::optional<ViewRequest> decode(const QString& text) {
    // A missing entry arrives as empty text, which splits into one part and is refused below.
    const QStringList parts = text.split(';');
    if (parts.size() != 4) return std::nullopt;
    ViewRequest::Point points[3];
    for (int i = 0; i < 3; ++i) {
        const QStringList numbers = parts[i].split(',');
        if (numbers.size() != 3) return std::nullopt;
        for (int k = 0; k < 3; ++k) {
            bool ok = false;
            points[i][static_cast<size_t>(k)] = numbers[k].toDouble(&ok);
            if (!ok || !std::isfinite(points[i][static_cast<size_t>(k)])) return std::nullopt;
        }
    }
    bool ok = false;
    const double angle = parts[3].toDouble(&ok);
    // Written as a negated range so that NaN fails too. Equal location and target would leave no
    // direction to look in.
    if (!ok || !(angle > 0 && angle < 180) || points[0] == points[1]) return std::nullopt;
    return ViewRequest::exact(points[0], points[1], points[2], angle);
}

} // namespace

std::optional<ViewRequest> ViewMemory::viewFor(const QString& drawing) const {
    if (drawing.isEmpty()) return std::nullopt;
    return decode(store().value(keyFor(drawing)).toString());
}

void ViewMemory::remember(const QString& drawing, const ViewRequest& view) {
    store().setValue(keyFor(drawing), encode(view));
}

void ViewMemory::forget(const QString& drawing) { store().remove(keyFor(drawing)); }

} // namespace vellomar::gui
