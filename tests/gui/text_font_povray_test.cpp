// The font of text objects in the window, with the fonts of the real POV-Ray: the default, a
// Windows path, gives way to one that POV-Ray ships, so that text renders on this computer.
#include "window_fixture.h"

#include "font_menu.h"
#include "preview_window.h"

#include <QAction>
#include <QSignalSpy>

using namespace vellomar::gui;
using namespace vellomar::gui::testing;

namespace {

// A text object, in the default font unless the window names another.
const QByteArray kText = dxf({
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "3DSOLID", "  8", "METAL", "1001", "RAYXDATA001", "1000", "text", "1002", "{", "1000", "Vellomar",
    "1000", "0.2", "1000", "-3", "1000", "-2", "1000", "3", "1002", "}",
    "  0", "ENDSEC", "  0", "EOF",
});

} // namespace

class TextFontPovRayTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    void convertTo(const QString& drawingPath, const QString& scene) {
        chooseFile(drawingPath);
        dialogs_->saveAnswers.push_back(scene);
        dialogs_->nameAnswers.push_back("house");
        button("cmdConvert")->click();
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void textRendersInTheFontThatStandsIn() {
        convertTo(drawing("text.dxf", kText), file("text.pov"));
        QVERIFY(readAll(file("text.inc")).contains("\"timrom.ttf\""));
        window_->renderPreview();
        PreviewWindow* preview = window_->previewWindow();
        QVERIFY(preview);
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        QVERIFY(ended.wait(60000));
        QCOMPARE(preview->picture().size(), QSize(800, 600));
    }

    // Text renders on this computer: the default font, a Windows path, gives way to one that
    // POV-Ray ships, and the user is told; another font is chosen in the Options menu and kept.
    void fontOfTextObjectsIsChosenRememberedAndStandsIn() {
        QStringList offered;
        for (QAction* item : window_->fontMenu()->actions())
            if (!item->isSeparator()) offered << item->text() + (item->isChecked() ? " (chosen)" : "");
        QCOMPARE(offered, (QStringList{"&Default: c:\\windows\\fonts\\arial.ttf, or timrom.ttf where it is missing (chosen)",
                                       "timrom.ttf (ships with POV-Ray)", "crystal.ttf (ships with POV-Ray)",
                                       "cyrvetic.ttf (ships with POV-Ray)", "povlogo.ttf (ships with POV-Ray)",
                                       "&Other font file..."}));

        QString text = drawing("text.dxf", kText);
        convertTo(text, file("text.pov"));
        QVERIFY(readAll(file("text.inc")).contains("\"timrom.ttf\""));
        QCOMPARE(dialogs_->messages, QStringList{"The conversion has 1 note(s):\n\nThe text objects are written in "
                                                 "timrom.ttf, a font that comes with POV-Ray, because the default font "
                                                 "c:\\windows\\fonts\\arial.ttf is not on this computer. Options, Font "
                                                 "of text objects chooses another."});
        // Without text there is nothing to say.
        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        QCOMPARE(dialogs_->messages.size(), 1);

        // A font file of the user's, in the scene and remembered.
        drawing("mine.ttf", "a font");
        dialogs_->openAnswers.push_back(file("mine.ttf"));
        window_->fontMenu()->actions().last()->trigger();
        QCOMPARE(dialogs_->openRequests.last().dialogTitle, QString("Font of text objects"));
        QCOMPARE(dialogs_->openRequests.last().filter, QString("TrueType fonts (*.ttf *.ttc)"));
        convertTo(text, file("text.pov"));
        QVERIFY(readAll(file("text.inc")).contains(QString("\"%1\"").arg(file("mine.ttf")).toUtf8()));
        QCOMPARE(dialogs_->messages.size(), 1);
        window_ = std::make_unique<FrmMain>(*dialogs_);
        QCOMPARE(window_->fontMenu()->chosen(), file("mine.ttf"));
        QAction* checked = nullptr;
        for (QAction* item : window_->fontMenu()->actions())
            if (item->isChecked()) checked = item;
        QVERIFY(checked && checked->text() == file("mine.ttf"));

        // One POV-Ray cannot open here is said in the window's words; one whose name holds a
        // quote is refused.
        window_->fontMenu()->choose("/nowhere/lost.ttf");
        convertTo(text, file("text.pov"));
        QCOMPARE(dialogs_->messages.size(), 2);
        QVERIFY2(dialogs_->messages[1].endsWith("The text objects use the font file /nowhere/lost.ttf, which POV-Ray "
                                                "cannot open on this computer, so the scene will not render here. "
                                                "Options, Font of text objects chooses another, such as timrom.ttf, a "
                                                "font that comes with POV-Ray."),
                 qPrintable(dialogs_->messages[1]));
        dialogs_->openAnswers.push_back(file("a\"b.ttf"));
        window_->fontMenu()->actions().last()->trigger();
        QCOMPARE(dialogs_->messages.size(), 3);
        QVERIFY(dialogs_->messages[2].startsWith("POV-Ray cannot read a font file whose name holds a double quote"));
        QCOMPARE(window_->fontMenu()->chosen(), QString("/nowhere/lost.ttf"));

        window_->fontMenu()->actions().first()->trigger(); // the default again
        QCOMPARE(window_->fontMenu()->chosen(), QString());
    }

};

QTEST_MAIN(TextFontPovRayTest)
#include "text_font_povray_test.moc"
