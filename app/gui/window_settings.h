#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vellomar::gui {

// What the window remembers between program starts: the folders last used, the option boxes, and
// the drawings last chosen (newest first).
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

    QStringList recentDrawings() const;
    void addRecentDrawing(const QString& path);
    void removeRecentDrawing(const QString& path);
};

} // namespace vellomar::gui
