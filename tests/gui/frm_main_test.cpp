/*
 * Drives the main window through its own controls and checks what a user sees and what a
 * conversion leaves behind: captions, enabled states, pixel positions, dialogs, messages, files
 * and exit status. The window fixture supplies the window, a temporary folder and scripted dialogs
 * that record each request. A test queues answers in saveAnswers and nameAnswers, then clicks a
 * button or passes command-line switches to load, and afterwards reads the records and the written
 * files. Answers must be queued before the click, because an empty queue counts as a cancelled
 * dialog. The last test starts the built program as a separate process instead.
 */
#include "window_fixture.h"

#include "output/read_path_macro.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <initializer_list>

using namespace vellomar;
using namespace vellomar::gui;
using namespace vellomar::gui::testing;

// Qt Test keeps the cells of a data table in QVariant, so addColumn and QFETCH need this type
// registered. The macro specialises a Qt template, which is why it stands at global scope and
// ahead of the class that uses it.
Q_DECLARE_METATYPE(vellomar::gui::CaptionNeeds)

class FrmMainTest : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so the fixture is set up once per row and not once per class.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void opensWithItsControlsInPlace() {
        QCOMPARE(window_->objectName(), QString("frmMain"));
        QCOMPARE(window_->windowTitle(), QString("Vellomar"));
        QCOMPARE(shown(box("chkTextures")->text()), QString("Indicate textures by layers"));
        QCOMPARE(shown(box("chkNewTFile")->text()), QString("Create new texture file"));
        QCOMPARE(shown(box("chkNewBFile")->text()), QString("Create new block files"));
        QCOMPARE(shown(box("chkBlockOnly")->text()), QString("Create block file only"));
        QCOMPARE(shown(button("cmdSelect")->text()), QString("Select DXF file"));
        QCOMPARE(shown(button("cmdConvert")->text()), QString("Convert to POV"));
        QCOMPARE(status(), QString("Select DXF File"));
        QVERIFY(box("chkTextures")->isChecked() && box("chkNewTFile")->isChecked() && box("chkNewBFile")->isChecked());
        QVERIFY(!box("chkBlockOnly")->isChecked());
        QVERIFY(button("cmdSelect")->isDefault());
        QVERIFY(!button("cmdConvert")->isEnabled());
        QVERIFY(window_->cdFile().fileName.isEmpty());
        // Without CustomizeWindowHint the window system would draw its default buttons, maximize too.
        QVERIFY(window_->windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
        // Its own icon, at every size a desktop asks for: on X11 the window carries it.
        QCOMPARE(window_->windowIcon().availableSizes(),
                 (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        QCOMPARE(window_->windowIcon().pixmap(QSize(48, 48)).size(), QSize(48, 48));

        // The controls stand where their twips put them, grown where a caption needs more room at the
        // window's font, in a client area with a margin around it; the window does not resize.
        window_->show();
        // The dots per inch differ from one desktop to another, so the expected rectangles are
        // computed for the screen the window is on. The fixed pixel values are checked in
        // controlsGrowOnlyWhereACaptionNeedsRoom.
        QScreen* screen = window_->screen();
        QVERIFY(screen);
        QWidget* client = control<QWidget>("clientArea");
        CaptionNeeds needs;
        // expandedTo takes the larger width and the larger height separately: hints of 120x17 and
        // 100x21 give 120x21. The four boxes thus share one size, and the two buttons share
        // another.
        for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile", "chkBlockOnly"})
            needs.checkBox = needs.checkBox.expandedTo(box(name)->sizeHint());
        for (const char* name : {"cmdSelect", "cmdConvert"}) needs.button = needs.button.expandedTo(button(name)->sizeHint());
        needs.statusHeight = control<QLabel>("lblFileName")->sizeHint().height();
        ControlPlacement placed = placeControls(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(), needs);
        // The array follows the order of the names above, so index 2 is chkNewBFile and index 3 is
        // chkBlockOnly. A change of that order has to be made here too.
        QCOMPARE(box("chkNewBFile")->geometry(), placed.checkBoxes[2]);
        QCOMPARE(button("cmdConvert")->geometry(), placed.convert);
        QCOMPARE(control<QLabel>("lblFileName")->geometry(), placed.status);
        QCOMPARE(client->size(), placed.client);
        // The client area's own geometry is relative to its parent, so its corner is mapped to
        // window coordinates before the margins are measured.
        QRect inWindow(client->mapTo(window_.get(), QPoint(0, 0)), client->size());
        QVERIFY(inWindow.left() >= 8 && inWindow.top() >= 8);
        // QRect::right() is left + width - 1, one less than the true edge, hence "> 8" for a
        // margin of at least 8. A client 185 wide at x = 8 has right() = 192; in a window 201 wide
        // the difference is 9 and the margin is exactly 8.
        QVERIFY(window_->width() - inWindow.right() > 8 && window_->height() - inWindow.bottom() > 8);
        // Equal minimum and maximum sizes are how a Qt window is held at one size.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
    }

    // No caption is cut off with the fonts of this system at the window's 8 points.
    void captionsFitTheirControls() {
        QCOMPARE(window_->font().pointSize(), 8);
        // The hint is taken from the widget itself, so it follows the installed fonts and the
        // widget style. The name is passed as the failure text, since the line number alone would
        // not tell which control is too small.
        for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile", "chkBlockOnly", "cmdSelect", "cmdConvert"}) {
            QWidget* widget = control<QWidget>(name);
            QVERIFY2(widget->width() >= widget->sizeHint().width(), name);
            QVERIFY2(widget->height() >= widget->sizeHint().height(), name);
        }
    }

    // Each row gives the resolution, the room the captions ask for and the rectangles that must
    // result, written as x, y, width, height. A control takes the larger of its twips size and its
    // caption's need, and whatever lies to the right of it or below it moves along.
    void controlsGrowOnlyWhereACaptionNeedsRoom_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<CaptionNeeds>("needs");
        QTest::addColumn<QList<QRect>>("expected"); // textures, block only, select, convert, status
        QTest::addColumn<QSize>("client");
        // At 96 dots per inch 15 twips are one pixel.
        QTest::newRow("captions fit: the twips") << 96.0 << CaptionNeeds{}
            << QList<QRect>{{0, 0, 153, 17}, {0, 48, 153, 17}, {0, 68, 89, 25}, {96, 68, 89, 25}, {0, 96, 185, 17}}
            << QSize(185, 113);
        // The factor is 1.5 and halves round up: 153 becomes 229.5 and then 230, 185 becomes 277.5
        // and then 278. Cutting the fraction off would give 229 and 277 and fail here.
        QTest::newRow("captions fit at 144 dpi") << 144.0 << CaptionNeeds{}
            << QList<QRect>{{0, 0, 230, 26}, {0, 72, 230, 26}, {0, 102, 134, 38}, {144, 102, 134, 38}, {0, 144, 278, 26}}
            << QSize(278, 170);
        // Boxes of 200 are wider than the client's 185, so the client area and the status line
        // stretch to 200. The needed height of 10 is below 17 and changes nothing, and the buttons
        // keep their places.
        QTest::newRow("wide check boxes") << 96.0 << CaptionNeeds{QSize(200, 10), QSize(), 0}
            << QList<QRect>{{0, 0, 200, 17}, {0, 48, 200, 17}, {0, 68, 89, 25}, {96, 68, 89, 25}, {0, 96, 200, 17}}
            << QSize(200, 113);
        // The need of 21 exceeds the 17 of the twips by 4, so the rows stand 20 apart instead of
        // 16 and the fourth starts at 60. Four rows add 16 in all: the buttons move from 68 to 84,
        // the status line from 96 to 112, and the client grows from 113 to 129.
        QTest::newRow("tall check boxes push the rest down") << 96.0 << CaptionNeeds{QSize(100, 21), QSize(), 0}
            << QList<QRect>{{0, 0, 153, 21}, {0, 60, 153, 21}, {0, 84, 89, 25}, {96, 84, 89, 25}, {0, 112, 185, 17}}
            << QSize(185, 129);
        // QSize() is -1 by -1 and so loses against any size from the twips. The gap of 7 between
        // the buttons stays, which puts the second at 120 + 7 = 127 and makes the client 127 + 120
        // = 247 wide. The gap of 3 under them stays too: 68 + 30 + 3 = 101 for the status line,
        // and 101 + 20 = 121 for the client's height.
        QTest::newRow("wide buttons") << 96.0 << CaptionNeeds{QSize(), QSize(120, 30), 20}
            << QList<QRect>{{0, 0, 153, 17}, {0, 48, 153, 17}, {0, 68, 120, 30}, {127, 68, 120, 30}, {0, 101, 247, 20}}
            << QSize(247, 121);
    }
    void controlsGrowOnlyWhereACaptionNeedsRoom() {
        QFETCH(double, dpi);
        QFETCH(CaptionNeeds, needs);
        QFETCH(QList<QRect>, expected);
        QFETCH(QSize, client);
        ControlPlacement placed = placeControls(dpi, dpi, needs);
        // The second and third boxes are left out of the list; the spacing check below covers the
        // second.
        QCOMPARE((QList<QRect>{placed.checkBoxes[0], placed.checkBoxes[3], placed.select, placed.convert, placed.status}),
                 expected);
        QCOMPARE(placed.client, client);
        // The rows must be evenly spaced: the fourth box lies three steps down, so a third of its
        // top is one step, 48 / 3 = 16 in the plain case and 60 / 3 = 20 with tall boxes.
        QCOMPARE(placed.checkBoxes[1].top() - placed.checkBoxes[0].top(), placed.checkBoxes[3].top() / 3);
        // An inch has 1440 twips: 2775 * 96 / 1440 is exactly 185, while 1695 * 144 / 1440 is
        // 169.5 and rounds up to 170.
        QCOMPARE(twipsToPixels(2775, 96), 185);
        QCOMPARE(twipsToPixels(1695, 144), 170);
    }

    void blockOnlyClearsAndLocksTheOtherBoxes() {
        box("chkNewTFile")->click(); // the user clears one box first
        box("chkBlockOnly")->click();
        // Cleared is not enough: a box left enabled could be ticked again and contradict the
        // block-only choice.
        for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile"}) {
            QVERIFY2(!box(name)->isChecked() && !box(name)->isEnabled(), name);
        }
        QVERIFY(!window_->runOptions().layerTextures);
        QVERIFY(window_->runOptions().blockFileOnly);

        box("chkBlockOnly")->click(); // all three are ticked again, the one cleared before too
        for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile"}) {
            QVERIFY2(box(name)->isChecked() && box(name)->isEnabled(), name);
        }
        QVERIFY(window_->runOptions().newTextureFile);
        QVERIFY(!window_->runOptions().blockFileOnly);

        // With block-only off the boxes are independent again, so clearing one changes its own
        // option and leaves layerTextures set.
        box("chkNewBFile")->click();
        QVERIFY(!window_->runOptions().newBlockFiles);
        QVERIFY(window_->runOptions().layerTextures);
    }

    void choosingAFileMakesConvertTheDefault() {
        QString path = drawing("house.dxf", kTwoFaces);
        chooseFile(path);
        QCOMPARE(dialogs_->openRequests.size(), 1);
        const CdFile& asked = dialogs_->openRequests[0];
        QCOMPARE(asked.dialogTitle, QString("Select DXF file to convert"));
        QCOMPARE(asked.filter, QString("DXF files (*.dxf)"));
        QCOMPARE(asked.defaultExt, QString("dxf"));
        verifyFileChosenState(path);
    }

    // Cancelling must be harmless in both states: with nothing chosen Convert stays disabled, and
    // with a file chosen that file remains the current one.
    void cancelledOpenDialogChangesNothing() {
        button("cmdSelect")->click(); // cancelled while nothing is chosen
        QVERIFY(!button("cmdConvert")->isEnabled());
        QCOMPARE(status(), QString("Select DXF File"));
        QVERIFY(window_->cdFile().fileName.isEmpty());

        QString path = drawing("house.dxf", kTwoFaces);
        chooseFile(path);
        button("cmdSelect")->click(); // cancelled with a file chosen
        verifyFileChosenState(path);
    }

    void convertsInteractively() {
        startWithoutSwitches();
        QString path = drawing("house.dxf", kTwoFaces);
        chooseFile(path);
        QString scene = file("scene.pov");
        dialogs_->saveAnswers.push_back(scene);
        // The scene is named "scene" and the object "house", so a mix-up of the two would show in
        // the file names or in the declaration checked below.
        dialogs_->nameAnswers.push_back(QString("house"));
        window_->show();
        QTest::keyClick(window_.get(), Qt::Key_Escape); // the main window does not close on Escape
        QVERIFY(window_->isVisible());
        // Return reaches Convert because choosing a file made it the default button. In a window
        // just opened the default is Select, and the same key would ask for a drawing.
        QTest::keyClick(window_.get(), Qt::Key_Return); // the default button starts the run

        QCOMPARE(dialogs_->saveRequests.size(), 1);
        const CdFile& asked = dialogs_->saveRequests[0];
        QCOMPARE(asked.dialogTitle, QString("Select POV file for output"));
        QCOMPARE(asked.filter, QString("POV scene files (*.pov)"));
        QCOMPARE(asked.defaultExt, QString("pov"));
        QCOMPARE(asked.fileName, QString("house")); // the drawing's name without folder and extension
        // Comparing QDir objects and not strings ignores differences in spelling such as a
        // trailing slash.
        QCOMPARE(QDir(asked.initDir), QDir(dir_.path()));
        QCOMPARE(dialogs_->namePrompts, QStringList{"Name of object:"});
        // The proposed name comes from the scene path just given, "scene.pov", and not from the
        // drawing, so the save dialog has to be answered before the name is asked for.
        QCOMPARE(dialogs_->nameDefaults, QStringList{"scene"});
        QVERIFY(dialogs_->messages.empty());

        verifyCompletedState(scene, 2);
        QByteArray include = readAll(file("scene.inc"));
        QVERIFY(include.startsWith(QByteArray::fromStdString(buildReadPathMacro())));
        // The include file has CR LF line ends, and the comparison is made on raw bytes so that
        // they count.
        QVERIFY(include.contains("#declare house = object { union {\r\n"));
        // The window always writes the full output: a drawing without a camera gets a view.
        QVERIFY(readAll(scene).contains("// The drawing's extents seen from the south-east, above"));

        // A new file must be chosen before the next run.
        chooseFile(path);
        verifyFileChosenState(path, "Quorrel");
    }

    void scenePathKeepsItsExtension() {
        startWithoutSwitches();
        chooseFile(drawing("house.dxf", kTwoFaces));
        dialogs_->saveAnswers.push_back(file("scene")); // a name typed without ".pov"
        dialogs_->nameAnswers.push_back(QString("house"));
        button("cmdConvert")->click();
        // The extension is added before the other names are derived, so the scene and its include
        // file share the base name "scene".
        verifyCompletedState(file("scene.pov"), 2);
        QVERIFY(QFile::exists(file("scene.inc")));
    }

    void cancelAtEitherQuestionLeavesTheWindowAsItWas_data() {
        QTest::addColumn<bool>("atSaveDialog");
        QTest::newRow("save dialog") << true;
        QTest::newRow("name prompt") << false;
    }
    void cancelAtEitherQuestionLeavesTheWindowAsItWas() {
        startWithoutSwitches();
        QFETCH(bool, atSaveDialog);
        QString path = drawing("house.dxf", kTwoFaces);
        chooseFile(path);
        // The answer left out is the question that gets cancelled: no save answer stops at the
        // first dialog, a save answer alone stops at the name prompt.
        if (!atSaveDialog) dialogs_->saveAnswers.push_back(file("scene.pov"));
        button("cmdConvert")->click();
        // The save dialog comes first, so cancelling it means that the name is not asked for at
        // all.
        QCOMPARE(dialogs_->namePrompts.size(), atSaveDialog ? 0 : 1);
        verifyFileChosenState(path);
        // Nothing may be written until both questions are answered; a scene file created right
        // after the save dialog would show up in this listing.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{"house.dxf"});
    }

    // The prompt proposes a name POV-Ray takes as it stands; any other name is taken as the command
    // line takes it, declared by the rule of every name in the scene, and the note says how.
    void objectNamesFollowTheCommandLinesRule() {
        startWithoutSwitches();
        QString path = drawing("house.dxf", kTwoFaces);
        chooseFile(path);
        dialogs_->saveAnswers.push_back(file("my-house.pov"));
        dialogs_->nameAnswers.push_back(QString("my house"));
        button("cmdConvert")->click();
        // A hyphen cannot stand in a POV-Ray identifier, so "my-house" is proposed as "my_house".
        QCOMPARE(dialogs_->nameDefaults, QStringList{"my_house"});
        QCOMPARE(dialogs_->messages.size(), 1);
        // The typed name is encoded, not rejected: the space becomes _20, its ASCII code in
        // hexadecimal, and V_ goes in front, giving V_my_20house.
        QVERIFY2(dialogs_->messages[0].contains("the object is declared as V_my_20house: its name \"my house\" is not "
                                                "one that POV-Ray takes as it stands"),
                 qPrintable(dialogs_->messages[0]));
        QCOMPARE(dialogs_->messageKinds[0], MessageKind::Information);
        QVERIFY(readAll(file("my-house.inc")).contains("#declare V_my_20house = object { union {\r\n"));
        // The scene refers to the object that the include file declares, so both files must carry
        // the same encoded name.
        QVERIFY(readAll(file("my-house.pov")).contains("object { V_my_20house }"));
        verifyCompletedState(file("my-house.pov"), 2);

        // The name proposed is declared as it is, without a note.
        chooseFile(path);
        dialogs_->saveAnswers.push_back(file("my-house.pov"));
        // The second prompt has not been shown yet, so last() is still the "my_house" proposed in
        // the first run.
        dialogs_->nameAnswers.push_back(dialogs_->nameDefaults.last());
        button("cmdConvert")->click();
        // The messages of both runs add up in this list; a count still at 1 means that the second
        // run added no note.
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY(readAll(file("my-house.inc")).contains("#declare my_house = object { union {\r\n"));
    }

    void runLocksTheButtonsAndDefersAClose() {
        startWithoutSwitches();
        chooseFile(drawing("house.dxf", kTwoFaces));
        window_->show();
        dialogs_->saveAnswers.push_back(file("scene.pov"));
        dialogs_->nameAnswers.push_back(QString("house"));
        bool lockedDuringRun = false;
        // The hook runs inside the click on Convert further down, while the run waits for an
        // answer. It can therefore use this function's locals by reference.
        dialogs_->whilePrompting = [&] {
            lockedDuringRun = window_->runInProgress() && !button("cmdSelect")->isEnabled() &&
                              !button("cmdConvert")->isEnabled();
            // What the boxes show is what the run uses: they rest until it ends.
            for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile", "chkBlockOnly"})
                lockedDuringRun = lockedDuringRun && !box(name)->isEnabled();
            // Qt ignores click() on a disabled button. The single save request counted after the
            // run confirms that no second one began.
            button("cmdConvert")->click(); // no second run
            window_->close();               // the run goes on; the window closes after it
            // QVERIFY returns from the lambda and not from the test, so after a failure here the
            // run still goes to its end; Qt Test records the failure all the same.
            QVERIFY(window_->isVisible());
        };
        // The click returns after the whole run, including the close put off during it, so the
        // checks below see the final state.
        button("cmdConvert")->click();
        QVERIFY(lockedDuringRun);
        for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile", "chkBlockOnly"}) QVERIFY2(box(name)->isEnabled(), name);
        QCOMPARE(dialogs_->saveRequests.size(), 1);
        QVERIFY(QFile::exists(file("scene.inc")));
        QVERIFY(!window_->isVisible());
    }

    void notesOfTheRunAreShownAtItsEnd() {
        startWithoutSwitches();
        chooseFile(drawing("house.dxf", kTwoFaces));
        dialogs_->saveAnswers.push_back(file("scene.pov"));
        dialogs_->nameAnswers.push_back(QString("house"));
        dialogs_->whilePrompting = [&] {
            // The hook fires once in a run; a second call would double the notes and break the
            // count of 14.
            for (int i = 1; i <= 14; ++i) window_->warn("note " + std::to_string(i));
        };
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->messages.size(), 1);
        // The message states the full count but lists at most 12 notes, so 14 notes leave "2 more"
        // and the box stays of a readable height.
        QCOMPARE(dialogs_->messages[0], QString("The conversion has 14 note(s):\n\nnote 1\nnote 2\nnote 3\nnote 4\n"
                                                "note 5\nnote 6\nnote 7\nnote 8\nnote 9\nnote 10\nnote 11\n"
                                                "note 12\n... and 2 more."));
        verifyCompletedState(file("scene.pov"), 2);
    }

    void errorIsShownAndTheWindowStaysUsable() {
        startWithoutSwitches();
        QString bad = drawing("bad.dxf", kBadFlags);
        chooseFile(bad);
        dialogs_->saveAnswers.push_back(file("bad.pov"));
        dialogs_->nameAnswers.push_back(QString("bad"));
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->messages.size(), 1);
        QCOMPARE(dialogs_->messageKinds[0], MessageKind::Error);
        const QString& message = dialogs_->messages[0];
        // The message keeps the technical detail, with the entity and the line in the drawing, so
        // that the faulty value can be found.
        QVERIFY2(message.contains("Type mismatch: camera path frame count \"sixteen\" is not a number (POLYLINE at DXF line 36)"),
                 qPrintable(message));
        // The plain wording comes first and names the file without its folder.
        QVERIFY2(message.startsWith("bad.dxf holds something that Vellomar cannot convert at line 36 of the file (in a "
                                    "POLYLINE entity)."),
                 qPrintable(message));
        QCOMPARE(status(), QString("Conversion failed"));
        QCOMPARE(window_->windowTitle(), QString("bad.dxf - Vellomar"));
        // The failed drawing stays chosen and both buttons are enabled again, so the user can
        // repeat the run or pick another file; the second half of the test does the latter.
        QCOMPARE(window_->cdFile().fileName, bad);
        QVERIFY(button("cmdConvert")->isEnabled() && button("cmdSelect")->isEnabled());

        QString good = drawing("house.dxf", kTwoFaces);
        chooseFile(good);
        dialogs_->saveAnswers.push_back(file("house.pov"));
        dialogs_->nameAnswers.push_back(QString("house"));
        button("cmdConvert")->click();
        verifyCompletedState(file("house.pov"), 2);
    }

    void loadWithoutDrawingOpensTheWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList{};
        // Without /i there is nothing to convert, so /o starts no run and even /qT does not end
        // the program.
        QTest::newRow("only /o and /q") << QStringList{"/oscene.pov", "/qT"};
    }
    void loadWithoutDrawingOpensTheWindow() {
        QFETCH(QStringList, arguments);
        LoadResult result = load(arguments);
        QVERIFY(!result.endProgram);
        // load prepares the read path macro also when there is no drawing, since a run started
        // later by hand writes it at the head of the include file.
        QCOMPARE(window_->conversionState().readPathMacro, buildReadPathMacro());
        QCOMPARE(dialogs_->dialogsShown(), 0);
        QVERIFY(dialogs_->messages.empty());
        QCOMPARE(status(), QString("Select DXF File"));
        QVERIFY(!button("cmdConvert")->isEnabled());
    }

    void loadWithDrawingAloneConvertsBeforeTheWindowAppears() {
        QString path = drawing("house.dxf", kTwoFaces);
        dialogs_->saveAnswers.push_back(file("house.pov"));
        dialogs_->nameAnswers.push_back(QString("house"));
        bool hiddenWhileAsking = false;
        // Recorded during the prompt because the window's visibility has to be known at that
        // moment, not after load returns.
        dialogs_->whilePrompting = [&] { hiddenWhileAsking = !window_->isVisible(); };
        LoadResult result = load({"/i", path, "/lF"});
        QVERIFY(!result.endProgram);
        QVERIFY(hiddenWhileAsking);
        QVERIFY(!box("chkTextures")->isChecked());
        QCOMPARE(dialogs_->saveRequests.size(), 1);
        verifyCompletedState(file("house.pov"), 2);
    }

    void loadWithDrawingAloneCancelledWaitsWithTheFileChosen() {
        QString path = drawing("house.dxf", kTwoFaces);
        LoadResult result = load({"/i", path, "/qF"});
        QVERIFY(!result.endProgram);
        QCOMPARE(dialogs_->saveRequests.size(), 1);
        QCOMPARE(window_->cdFile().fileName, path);
        // A cancelled run leaves the same state as choosing the file by hand: Convert is enabled
        // and is the default, ready for another try.
        QVERIFY(button("cmdConvert")->isEnabled() && button("cmdConvert")->isDefault());
        QCOMPARE(window_->windowTitle(), QString("house.dxf - Vellomar"));
    }

    void unattendedRunReportsTheCountsAndEnds() {
        QDir::setCurrent(dir_.path()); // names without folders: the joined form cuts a value at a slash
        drawing("house.dxf", kTwoFaces);
        // With both /i and /o given no question is asked. /lF clears the texture box, and /qT asks
        // for the end of the program, which load reports through endProgram.
        LoadResult result = load({"/ihouse.dxf", "/oout.pov", "/lF", "/qT"});
        QVERIFY(result.endProgram);
        QCOMPARE(result.exitStatus, 0);
        QCOMPARE(dialogs_->dialogsShown(), 0);
        QVERIFY(window_->isVisible());
        QVERIFY(!box("chkTextures")->isChecked());
        // The counts are reported when the program is to end; the run without quit in the next
        // test shows no message.
        QCOMPARE(dialogs_->messages, QStringList{"2 3DFace(s) and 2 3DSolid(s)."});
        QCOMPARE(dialogs_->messageKinds[0], MessageKind::Information);
        // Nobody is asked for a name in an unattended run, so the object gets the fixed name
        // "defaultobject".
        QVERIFY(readAll(file("out.inc")).contains("#declare defaultobject = object { union {\r\n"));
        verifyCompletedState("out.pov", 2);
    }

    void unattendedRunWithoutQuitLeavesTheWindowOpen() {
        drawing("house.dxf", kTwoFaces);
        // A switch and its value may also be separate arguments, as "/q", "F" are here.
        LoadResult result = load({"/i", file("house.dxf"), "/o", file("house"), "/q", "F"}); // ".pov" is added
        QVERIFY(!result.endProgram);
        QVERIFY(dialogs_->messages.empty());
        verifyCompletedState(file("house.pov"), 2);
        QVERIFY(QFile::exists(file("house.inc")));
    }

    void failedUnattendedRunEndsWithAnErrorStatus() {
        drawing("bad.dxf", kBadFlags);
        LoadResult result = load({"/i" + file("bad.dxf"), "/o" + file("bad.pov"), "/qT"});
        QVERIFY(result.endProgram);
        // A failure still ends the program under /qT, and the status of 1 lets a calling script
        // tell it from success.
        QCOMPARE(result.exitStatus, 1);
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY(dialogs_->messages[0].contains("Type mismatch"));
        QCOMPARE(dialogs_->messageKinds[0], MessageKind::Error);
    }

    void missingDrawingStartsNoRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("endProgram");
        // The value is cut at the slash of /lF together with the character before it, where a
        // blank would normally stand. "C:\a.dxf/lF" thus becomes "C:\a.dx", the name the message
        // below quotes.
        QTest::newRow("no blank before /l") << QStringList{"/iC:\\a.dxf/lF"} << false;
        QTest::newRow("unattended") << QStringList{"/iC:\\a.dxf/lF", "/oC:\\a.pov"} << false;
        QTest::newRow("unattended with quit") << QStringList{"/iC:\\a.dxf/lF", "/oC:\\a.pov", "/qT"} << true;
    }
    void missingDrawingStartsNoRun() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, endProgram);
        LoadResult result = load(arguments);
        QCOMPARE(result.endProgram, endProgram);
        // The status has a meaning just when the program ends, so the rows that leave the window
        // open do not check it.
        if (endProgram) QCOMPARE(result.exitStatus, 1);
        QCOMPARE(dialogs_->dialogsShown(), 0);
        QCOMPARE(dialogs_->messages.size(), 1);
        QCOMPARE(dialogs_->messages[0], QString("Cannot convert \"C:\\a.dx\": there is no such file."));
        QVERIFY(!button("cmdConvert")->isEnabled());
        QVERIFY(box("chkTextures")->isChecked()); // /l acts only with an existing drawing
        QVERIFY(window_->cdFile().fileName.isEmpty());
        QCOMPARE(window_->windowTitle(), QString("Vellomar"));
        QCOMPARE(window_->conversionState().readPathMacro, buildReadPathMacro());
    }

    // The program itself, as a script would start it: the message box closes by itself.
    void programEndsWithTheRunsStatus_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("expectedOutput");
        QTest::addColumn<bool>("written"); // a failed run writes nothing
        QTest::newRow("converted") << kTwoFaces << 0 << QByteArray("2 3DFace(s) and 2 3DSolid(s).\n") << true;
        QTest::newRow("failed") << kBadFlags << 1 << QByteArray("Type mismatch") << false;
    }
    void programEndsWithTheRunsStatus() {
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, expectedOutput);
        QFETCH(bool, written);
        drawing("in.dxf", content);
        QProcess program;
        program.setWorkingDirectory(dir_.path());
        // setProcessEnvironment replaces the whole environment, so the copy starts from the
        // current one; an empty one would lose the library and search paths.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("VELLOMAR_AUTO_CLOSE", "1");
        environment.insert("XDG_CONFIG_HOME", dir_.filePath("config")); // the user's own settings stay untouched
        program.setProcessEnvironment(environment);
        program.start(VELLOMAR_GUI_PROGRAM, {"/iin.dxf", "/oout.pov", "/qT"});
        // The wait is limited to two minutes, and it also returns false if the program could not
        // be started.
        QVERIFY(program.waitForFinished(120000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // Both streams are joined, so the check does not depend on which of them carries the text.
        QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
        QVERIFY2(output.contains(expectedOutput), output.constData());
        QCOMPARE(QFile::exists(file("out.inc")), written);
    }
};

// Widgets need a QApplication, which this main creates. The .moc file is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
