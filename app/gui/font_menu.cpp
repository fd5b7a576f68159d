/*
 * Offers the fonts for text objects as a menu and turns the choice into the font file a run uses.
 * All of it rests on one text, chosen_, which is empty for the default. Both a click on an entry
 * and the file dialog end in choose(), which stores the text in the settings and rebuilds the
 * menu, so that the entries and the check mark follow it. runFont() reads the same text when a run
 * starts.
 */
#include "font_menu.h"

#include "captions.h"
#include "local_path.h"
#include "window_settings.h"

#include "foundation/conversion_options.h"
#include "output/font_file.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>

namespace vellomar::gui {
namespace {

// The fonts of Debian's POV-Ray, found by bare name in its library path.
const char* const kShippedFonts[] = {"timrom.ttf", "crystal.ttf", "cyrvetic.ttf", "povlogo.ttf"};

QString defaultFontCaption() {
    return QStringLiteral("&Default: %1, or %2 where it is missing")
        .arg(QString::fromLatin1(kDefaultFontFile.data(), static_cast<qsizetype>(kDefaultFontFile.size())),
             QString::fromLatin1(kShippedFont.data(), static_cast<qsizetype>(kShippedFont.size())));
}

} // namespace

FontMenu::FontMenu(Dialogs& dialogs, QWidget* parent)
    : QMenu(kFontMenu, parent), dialogs_(dialogs), group_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("mnuFont"));
    chosen_ = WindowSettings().textFont();
    rebuild();
}

void FontMenu::choose(const QString& font) {
    chosen_ = font;
    WindowSettings().setTextFont(font);
    rebuild();
}

// The menu is built anew from chosen_. A shipped font is offered when POV-Ray finds it here; a
// choice that matches no offered entry, such as a user's own file or a shipped font that has since
// gone, gets an entry of its own at the end, so the font in force can be seen and stays ticked.
void FontMenu::rebuild() {
    clear();
    auto offer = [this](const QString& caption, const QString& font) {
        QAction* action = addAction(caption, this, [this, font] { choose(font); });
        action->setCheckable(true);
        action->setChecked(font == chosen_);
        action->setData(font);
        group_->addAction(action);
    };
    offer(defaultFontCaption(), QString());
    bool chosenOffered = chosen_.isEmpty();
    for (const char* font : kShippedFonts) {
        if (!povrayFindsFont(font, std::string())) continue;
        QString name = QString::fromLatin1(font);
        offer(QStringLiteral("%1 (ships with POV-Ray)").arg(name), name);
        chosenOffered = chosenOffered || name == chosen_;
    }
    if (!chosenOffered) offer(QDir::toNativeSeparators(chosen_), chosen_);
    addSeparator();
    addAction(kOtherFontAction, this, &FontMenu::chooseOtherFile);
}

void FontMenu::chooseOtherFile() {
    CdFile request;
    request.dialogTitle = kFontOpenTitle;
    request.filter = kFontFilter;
    request.defaultExt = QStringLiteral("ttf");
    // A shipped font is held as a bare name such as "crystal.ttf", which is no absolute path and
    // names no folder to start in, so the dialog then opens at the system's fonts if that folder
    // exists.
    QFileInfo current(chosen_);
    if (current.isAbsolute() && current.absoluteDir().exists()) request.initDir = current.absolutePath();
    else if (QFileInfo(QStringLiteral("/usr/share/fonts")).isDir()) request.initDir = QStringLiteral("/usr/share/fonts");
    std::optional<QString> picked = dialogs_.showOpen(parentWidget(), request);
    if (!picked || picked->isEmpty()) return;
    // POV-Ray reads a file name literally: a quote would end it.
    if (picked->contains(QLatin1Char('"'))) {
        dialogs_.messageBox(parentWidget(),
                            QStringLiteral("POV-Ray cannot read a font file whose name holds a double quote (\"): "
                                           "rename %1, or copy it under a name without one.")
                                .arg(QDir::toNativeSeparators(*picked)),
                            MessageKind::Error);
        return;
    }
    choose(*picked);
}

FontMenu::RunFont FontMenu::runFont(const QString& sceneFolder) const {
    if (!chosen_.isEmpty()) return {toLocal(chosen_), false};
    std::string font = defaultFontHere(toLocal(sceneFolder));
    return {font, font != kDefaultFontFile};
}

QString FontMenu::standInNote(const RunFont& font) {
    return QStringLiteral("The text objects are written in %1, a font that comes with POV-Ray, because the default "
                          "font %2 is not on this computer. Options, Font of text objects chooses another.")
        .arg(fromLocal(font.file), QString::fromLatin1(kDefaultFontFile.data(),
                                                       static_cast<qsizetype>(kDefaultFontFile.size())));
}

} // namespace vellomar::gui
