/*
 * Keeps the window's choices in one INI file in the user's own settings area. The class holds no
 * data: each call opens the store afresh, so what one instance saves another reads. Text and lists
 * never saved come back empty, while the option boxes and the preview size come back as nullopt.
 */
#include "window_settings.h"

#include <QSettings>

namespace vellomar::gui {
namespace {

// The part before the slash is the section in the INI file. Changing a key orphans the values
// users have already saved under it.
const QString kDrawingFolder = QStringLiteral("folders/drawing");
const QString kSceneFolder = QStringLiteral("folders/scene");
const QString kOptionBoxes = QStringLiteral("options/boxes");
const QString kRecent = QStringLiteral("recent/drawings");
const QString kTextFont = QStringLiteral("options/font");
const QString kPreviewSize = QStringLiteral("preview/size");

// The same file whatever program uses the window: the program and its tests.
QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Vellomar", "Vellomar"); }

} // namespace

QString WindowSettings::drawingFolder() const { return store().value(kDrawingFolder).toString(); }
void WindowSettings::setDrawingFolder(const QString& folder) { store().setValue(kDrawingFolder, folder); }
QString WindowSettings::sceneFolder() const { return store().value(kSceneFolder).toString(); }
void WindowSettings::setSceneFolder(const QString& folder) { store().setValue(kSceneFolder, folder); }

std::optional<std::array<bool, 4>> WindowSettings::optionBoxes() const {
    QString text = store().value(kOptionBoxes).toString();
    // A key never saved reads as an empty string and fails this test too. "1010" gives true,
    // false, true, false; a character other than 1 counts as false.
    if (text.size() != 4) return std::nullopt;
    std::array<bool, 4> values{};
    for (int i = 0; i < 4; ++i) values[static_cast<size_t>(i)] = text[i] == QLatin1Char('1');
    return values;
}

void WindowSettings::setOptionBoxes(const std::array<bool, 4>& values) {
    QString text;
    for (bool value : values) text += value ? QLatin1Char('1') : QLatin1Char('0');
    store().setValue(kOptionBoxes, text);
}

QString WindowSettings::textFont() const { return store().value(kTextFont).toString(); }
void WindowSettings::setTextFont(const QString& font) { store().setValue(kTextFont, font); }

std::optional<QSize> WindowSettings::previewSize() const {
    QSize size = store().value(kPreviewSize).toSize();
    // A missing entry reads as an invalid QSize of -1 by -1, which this turns away along with zero
    // sizes.
    if (size.width() < 1 || size.height() < 1) return std::nullopt;
    return size;
}

void WindowSettings::setPreviewSize(const QSize& size) { store().setValue(kPreviewSize, size); }

QStringList WindowSettings::recentDrawings() const { return store().value(kRecent).toStringList(); }

void WindowSettings::addRecentDrawing(const QString& path) {
    QStringList recent = recentDrawings();
    // Removing the path first moves a known drawing to the front without a duplicate: adding B to
    // A, B, C gives B, A, C. Paths match by exact text, case included. A ninth new path drops the
    // oldest.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentKept) recent.removeLast();
    store().setValue(kRecent, recent);
}

void WindowSettings::removeRecentDrawing(const QString& path) {
    QStringList recent = recentDrawings();
    recent.removeAll(path);
    store().setValue(kRecent, recent);
}

} // namespace vellomar::gui
