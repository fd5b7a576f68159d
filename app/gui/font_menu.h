#pragma once

#include "dialogs.h"

#include <QMenu>

#include <string>

class QActionGroup;

namespace vellomar::gui {

// The font of text objects, as the Options menu offers it: the default, one of the fonts that
// POV-Ray ships, or a font file of the user's. The choice is remembered between starts.
class FontMenu : public QMenu {
    Q_OBJECT

public:
    FontMenu(Dialogs& dialogs, QWidget* parent);

    // The font chosen: empty for the default.
    QString chosen() const { return chosen_; }
    void choose(const QString& font);

    // The font file a run writes into the scene, rendered in `sceneFolder`; standsIn is true when
    // it is a font POV-Ray ships standing in for a default this computer does not have.
    struct RunFont {
        std::string file;
        bool standsIn = false;
    };
    RunFont runFont(const QString& sceneFolder) const;

    // "The text objects are written in timrom.ttf, ..." after a run whose text took the stand-in.
    static QString standInNote(const RunFont& font);

private:
    void rebuild();
    void chooseOtherFile();

    Dialogs& dialogs_;
    QActionGroup* group_;
    QString chosen_;
};

} // namespace vellomar::gui
