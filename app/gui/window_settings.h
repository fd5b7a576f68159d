#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vellomar::gui {

// What the window remembers between program starts: the folders last used, the option boxes, the
// font of text objects, the preview's size, and the drawings last chosen (newest first).
class WindowSettings {
public:
    static constexpr int kRecentKept = 8;

    QString drawingFolder() const;
    void setDrawingFolder(const QString& folder);
    QString sceneFolder() const;
    void setSceneFolder(const QString& folder);

    // chkTextures, chkNewTFile, chkNewBFile, chkBlockOnly; nullopt before they were first saved.
    std::optional<std::array<bool, 4>> optionBoxes() const;
    void setOptionBoxes(const std::array<bool, 4>& values);

    // The font file of text objects the user chose; empty for the default.
    QString textFont() const;
    void setTextFont(const QString& font);

    // The size the preview renders at; nullopt before one was chosen.
    std::optional<QSize> previewSize() const;
    void setPreviewSize(const QSize& size);

    QStringList recentDrawings() const;
    void addRecentDrawing(const QString& path);
    void removeRecentDrawing(const QString& path);
};

} // namespace vellomar::gui
