#include "dialogs.h"
#include "frm_main.h"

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

namespace {

// Answers the window's dialogs from queues and records what each one was asked. A dialog with
// no answer left is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    std::deque<std::optional<QString>> openAnswers, saveAnswers, nameAnswers;
    QList<CdFile> openRequests, saveRequests;
    QStringList namePrompts, nameDefaults;
    QStringList messages;
    QList<MessageKind> messageKinds;
    std::function<void()> whilePrompting; // runs while the name prompt is open

    std::optional<QString> showOpen(QWidget*, const CdFile& file) override {
        openRequests.push_back(file);
        return next(openAnswers);
    }
    std::optional<QString> showSave(QWidget*, const CdFile& file) override {
        saveRequests.push_back(file);
        return next(saveAnswers);
    }
    std::optional<QString> inputBox(QWidget*, const QString& prompt, const QString& defaultAnswer) override {
        namePrompts.push_back(prompt);
        nameDefaults.push_back(defaultAnswer);
        if (whilePrompting) whilePrompting();
        return next(nameAnswers);
    }
    void messageBox(QWidget*, const QString& text, MessageKind kind) override {
        messages.push_back(text);
        messageKinds.push_back(kind);
    }
    int dialogsShown() const {
        return static_cast<int>(openRequests.size() + saveRequests.size() + namePrompts.size());
    }

private:
    static std::optional<QString> next(std::deque<std::optional<QString>>& answers) {
        if (answers.empty()) return std::nullopt;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

QByteArray dxf(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines) text += QByteArray(line) + "\r\n";
    return text;
}

// A layer, no blocks, and two faces.
const QByteArray kTwoFaces = dxf({
    "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
    "  0", "LAYER", "  2", "WALLS", " 70", "0", " 62", "7", "  6", "CONTINUOUS", "  0", "ENDTAB", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "3DFACE", "  8", "WALLS", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
    " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0",
    "  0", "3DFACE", "  8", "WALLS", " 10", "0", " 20", "0", " 30", "1", " 11", "1", " 21", "0", " 31", "1",
    " 12", "1", " 22", "1", " 32", "1", " 13", "0", " 23", "1", " 33", "1",
    "  0", "ENDSEC", "  0", "EOF",
});

// A polyline whose flag word is no number: the run stops at DXF line 36.
const QByteArray kBadFlags = dxf({
    "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
    "  0", "LAYER", "  2", "WALLS", " 70", "0", " 62", "7", "  6", "CONTINUOUS", "  0", "ENDTAB", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "POLYLINE", "  8", "WALLS", " 70", "sixteen",
    "  0", "SEQEND", "  0", "ENDSEC", "  0", "EOF",
});

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace

class FrmMainTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString startFolder_ = QDir::currentPath();
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<FrmMain> window_;

    QString file(const QString& name) const { return dir_.filePath(name); }
    QString drawing(const QString& name, const QByteArray& content) const {
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) qFatal("cannot write fixture");
        return file(name);
    }
    template <typename T> T* control(const char* name) const {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QString status() const { return control<QLabel>("lblFileName")->text(); }
    LoadResult load(std::initializer_list<QString> arguments) {
        std::vector<std::string> raw;
        for (const QString& argument : arguments) raw.push_back(QFile::encodeName(argument).toStdString());
        return window_->formLoad(raw);
    }
    void startWithoutSwitches() { QVERIFY(!window_->formLoad({}).endProgram); }
    void chooseFile(const QString& path) {
        dialogs_->openAnswers.push_back(path);
        button("cmdSelect")->click();
    }
    // The caption stays as it was: "Quorrel" after a completed run.
    void verifyFileChosenState(const QString& path, const QString& caption = "Vellomar") {
        QCOMPARE(window_->cdFile().fileName, path);
        QVERIFY(button("cmdSelect")->isEnabled());
        QVERIFY(button("cmdConvert")->isEnabled());
        QVERIFY(button("cmdConvert")->isDefault());
        QVERIFY(!button("cmdSelect")->isDefault());
        QCOMPARE(status(), QString("DXF Files selected"));
        QCOMPARE(window_->windowTitle(), caption);
    }
    void verifyCompletedState(const QString& scene, int objects) {
        QCOMPARE(status(), QString("Converted %1 3DObject(s).").arg(objects));
        QCOMPARE(window_->windowTitle(), QString("Quorrel"));
        QVERIFY(button("cmdSelect")->isEnabled());
        QVERIFY(button("cmdSelect")->isDefault());
        QVERIFY(!button("cmdConvert")->isEnabled());
        QCOMPARE(window_->cdFile().fileName, scene);
        QVERIFY(!window_->runInProgress());
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        dialogs_ = std::make_unique<ScriptedDialogs>();
        window_ = std::make_unique<FrmMain>(*dialogs_);
    }
    void cleanup() {
        QDir::setCurrent(startFolder_);
        window_.reset();
        dialogs_.reset();
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    void opensWithItsControlsInPlace() {
        QCOMPARE(window_->objectName(), QString("frmMain"));
        QCOMPARE(window_->windowTitle(), QString("Vellomar"));
        QCOMPARE(box("chkTextures")->text(), QString("Indicate textures by layers"));
        QCOMPARE(box("chkNewTFile")->text(), QString("Create new texture file"));
        QCOMPARE(box("chkNewBFile")->text(), QString("Create new block files"));
        QCOMPARE(box("chkBlockOnly")->text(), QString("Create block file only"));
        QCOMPARE(button("cmdSelect")->text(), QString("Select DXF file"));
        QCOMPARE(button("cmdConvert")->text(), QString("Convert to POV"));
        QCOMPARE(status(), QString("Select DXF File"));
        QVERIFY(box("chkTextures")->isChecked() && box("chkNewTFile")->isChecked() && box("chkNewBFile")->isChecked());
        QVERIFY(!box("chkBlockOnly")->isChecked());
        QVERIFY(button("cmdSelect")->isDefault());
        QVERIFY(!button("cmdConvert")->isEnabled());
        QVERIFY(window_->cdFile().fileName.isEmpty());
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);

        // Twips become pixels at the screen's logical resolution, 1440 twips to the inch.
        QScreen* screen = window_->screen();
        QVERIFY(screen);
        double dpiX = screen->logicalDotsPerInchX(), dpiY = screen->logicalDotsPerInchY();
        QCOMPARE(window_->size(), QSize(twipsToPixels(2775, dpiX), twipsToPixels(1695, dpiY)));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QCOMPARE(button("cmdConvert")->geometry(), QRect(twipsToPixels(1440, dpiX), twipsToPixels(1020, dpiY),
                                                         twipsToPixels(1335, dpiX), twipsToPixels(375, dpiY)));
        QCOMPARE(control<QLabel>("lblFileName")->geometry(),
                 QRect(0, twipsToPixels(1440, dpiY), twipsToPixels(2775, dpiX), twipsToPixels(255, dpiY)));
        QCOMPARE(twipsToPixels(2775, 96), 185);
        QCOMPARE(twipsToPixels(1695, 144), 170);
    }

    void blockOnlyClearsAndLocksTheOtherBoxes() {
        box("chkNewTFile")->click(); // the user clears one box first
        box("chkBlockOnly")->click();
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
        dialogs_->nameAnswers.push_back(QString("house"));
        window_->show();
        QTest::keyClick(window_.get(), Qt::Key_Escape); // the main window does not close on Escape
        QVERIFY(window_->isVisible());
        QTest::keyClick(window_.get(), Qt::Key_Return); // the default button starts the run

        QCOMPARE(dialogs_->saveRequests.size(), 1);
        const CdFile& asked = dialogs_->saveRequests[0];
        QCOMPARE(asked.dialogTitle, QString("Select POV file for output"));
        QCOMPARE(asked.filter, QString("POV scene files (*.pov)"));
        QCOMPARE(asked.defaultExt, QString("pov"));
        QCOMPARE(asked.fileName, QString("house")); // the drawing's name without folder and extension
        QCOMPARE(QDir(asked.initDir), QDir(dir_.path()));
        QCOMPARE(dialogs_->namePrompts, QStringList{"Name of object:"});
        QCOMPARE(dialogs_->nameDefaults, QStringList{"scene"});
        QVERIFY(dialogs_->messages.empty());

        verifyCompletedState(scene, 2);
        QByteArray include = readAll(file("scene.inc"));
        QVERIFY(include.startsWith(QByteArray::fromStdString(buildReadPathMacro())));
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
        if (!atSaveDialog) dialogs_->saveAnswers.push_back(file("scene.pov"));
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->namePrompts.size(), atSaveDialog ? 0 : 1);
        verifyFileChosenState(path);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{"house.dxf"});
    }

    void refusesAnObjectNamePovRayCannotUse() {
        startWithoutSwitches();
        chooseFile(drawing("house.dxf", kTwoFaces));
        dialogs_->saveAnswers.push_back(file("scene.pov"));
        dialogs_->nameAnswers = {QString("my house"), QString("box"), QString("my_house")};
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->nameDefaults, (QStringList{"scene", "my house", "box"}));
        QCOMPARE(dialogs_->messages.size(), 2);
        QVERIFY2(dialogs_->messages[0].contains("\"my house\" cannot name a POV-Ray object"),
                 qPrintable(dialogs_->messages[0]));
        QVERIFY2(dialogs_->messages[1].contains("\"box\" is a word of POV-Ray's own language"),
                 qPrintable(dialogs_->messages[1]));
        QVERIFY(readAll(file("scene.inc")).contains("#declare my_house = object { union {\r\n"));
        verifyCompletedState(file("scene.pov"), 2);
    }

    void runLocksTheButtonsAndDefersAClose() {
        startWithoutSwitches();
        chooseFile(drawing("house.dxf", kTwoFaces));
        window_->show();
        dialogs_->saveAnswers.push_back(file("scene.pov"));
        dialogs_->nameAnswers.push_back(QString("house"));
        bool lockedDuringRun = false;
        dialogs_->whilePrompting = [&] {
            lockedDuringRun = window_->runInProgress() && !button("cmdSelect")->isEnabled() &&
                              !button("cmdConvert")->isEnabled();
            // What the boxes show is what the run uses: they rest until it ends.
            for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile", "chkBlockOnly"})
                lockedDuringRun = lockedDuringRun && !box(name)->isEnabled();
            button("cmdConvert")->click(); // no second run
            window_->close();               // the run goes on; the window closes after it
            QVERIFY(window_->isVisible());
        };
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
            for (int i = 1; i <= 14; ++i) window_->warn("note " + std::to_string(i));
        };
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->messages.size(), 1);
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
        QVERIFY2(message.contains("Type mismatch: \"sixteen\" is not a number (POLYLINE at DXF line 36)"),
                 qPrintable(message));
        QVERIFY2(message.contains(bad), qPrintable(message));
        QCOMPARE(status(), QString("Conversion failed"));
        QCOMPARE(window_->windowTitle(), QString("Vellomar"));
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
        QTest::newRow("only /o and /q") << QStringList{"/oscene.pov", "/qT"};
    }
    void loadWithoutDrawingOpensTheWindow() {
        QFETCH(QStringList, arguments);
        std::vector<std::string> raw;
        for (const QString& argument : arguments) raw.push_back(argument.toStdString());
        LoadResult result = window_->formLoad(raw);
        QVERIFY(!result.endProgram);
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
        QVERIFY(button("cmdConvert")->isEnabled() && button("cmdConvert")->isDefault());
        QCOMPARE(window_->windowTitle(), QString("Vellomar"));
    }

    void unattendedRunReportsTheCountsAndEnds() {
        QDir::setCurrent(dir_.path()); // names without folders: the joined form cuts a value at a slash
        drawing("house.dxf", kTwoFaces);
        LoadResult result = load({"/ihouse.dxf", "/oout.pov", "/lF", "/qT"});
        QVERIFY(result.endProgram);
        QCOMPARE(result.exitStatus, 0);
        QCOMPARE(dialogs_->dialogsShown(), 0);
        QVERIFY(window_->isVisible());
        QVERIFY(!box("chkTextures")->isChecked());
        QCOMPARE(dialogs_->messages, QStringList{"2 3DFace(s) and 2 3DSolid(s)."});
        QCOMPARE(dialogs_->messageKinds[0], MessageKind::Information);
        QVERIFY(readAll(file("out.inc")).contains("#declare defaultobject = object { union {\r\n"));
        verifyCompletedState("out.pov", 2);
    }

    void unattendedRunWithoutQuitLeavesTheWindowOpen() {
        drawing("house.dxf", kTwoFaces);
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
        QCOMPARE(result.exitStatus, 1);
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY(dialogs_->messages[0].contains("Type mismatch"));
        QCOMPARE(dialogs_->messageKinds[0], MessageKind::Error);
    }

    void missingDrawingStartsNoRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("endProgram");
        QTest::newRow("no blank before /l") << QStringList{"/iC:\\a.dxf/lF"} << false;
        QTest::newRow("unattended") << QStringList{"/iC:\\a.dxf/lF", "/oC:\\a.pov"} << false;
        QTest::newRow("unattended with quit") << QStringList{"/iC:\\a.dxf/lF", "/oC:\\a.pov", "/qT"} << true;
    }
    void missingDrawingStartsNoRun() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, endProgram);
        std::vector<std::string> raw;
        for (const QString& argument : arguments) raw.push_back(argument.toStdString());
        LoadResult result = window_->formLoad(raw);
        QCOMPARE(result.endProgram, endProgram);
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
        QTest::newRow("converted") << kTwoFaces << 0 << QByteArray("2 3DFace(s) and 2 3DSolid(s).\n");
        QTest::newRow("failed") << kBadFlags << 1 << QByteArray("Type mismatch");
    }
    void programEndsWithTheRunsStatus() {
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, expectedOutput);
        drawing("in.dxf", content);
        QProcess program;
        program.setWorkingDirectory(dir_.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("VELLOMAR_AUTO_CLOSE", "1");
        program.setProcessEnvironment(environment);
        program.start(VELLOMAR_GUI_PROGRAM, {"/iin.dxf", "/oout.pov", "/qT"});
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
        QVERIFY2(output.contains(expectedOutput), output.constData());
        QVERIFY(QFile::exists(file("out.inc")));
    }
};

QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
