// The window as a desktop tool: menus, the preview, what it remembers, drag and drop, keys,
// messages for people, and the options a run takes at its start.
#include "window_fixture.h"

#include "captions.h"
#include "preview_window.h"
#include "window_font.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>
#include <QElapsedTimer>
#include <QUrl>

#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace vellomar;
using namespace vellomar::gui;
using namespace vellomar::gui::testing;

namespace {

// Stands for the file manager: takes the URLs the window asks it to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by its name, given as the string "open" in setUrlHandler(),
    // so renaming it here alone would break the hand-over without a compile error.
    void open(const QUrl& url) { opened.push_back(url); }
};

// Makes a folder that even root cannot write into (the immutable flag), or clears that again.
bool setImmutable(const QString& folder, bool on) {
    // O_DIRECTORY makes the call fail for anything but a folder, so the flag cannot land on a
    // plain file by mistake.
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Only the one bit changes and the folder's other flags are written back as read. If reading
    // them failed, done is false and the second ioctl is skipped, so flags built on the initial 0
    // are not written.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    // False also where the file system knows no such flags or the process may not set them;
    // readOnlyFolder() records only folders for which this returned true.
    return done;
}

} // namespace

// Each test runs between init() and cleanup(), which build and take down the window and its folder
// through WindowFixture. Tests queue the answers in dialogs_ before the action that asks for them,
// then read back the requests and messages it recorded. A dialog without a queued answer counts as
// cancelled.
class DesktopTest : public QObject, protected WindowFixture {
    Q_OBJECT

private:
    // Folders that carry the immutable flag. cleanup() must clear it before the test's folder is
    // removed, since not even root can delete entries from an immutable folder.
    QStringList immutable_;
    // The PATH from before standInPath(); empty means that the test did not replace it and there
    // is nothing to put back.
    QByteArray savedPath_;

    // Finds a menu by its text, the "&" of the mnemonic included. A wrong title ends the whole
    // program through qFatal, as there is no menu to return.
    QMenu* menu(const QString& title) const {
        for (QAction* action : window_->findChild<QMenuBar*>()->actions())
            if (action->text() == title) return action->menu();
        qFatal("no menu %s", qPrintable(title));
    }
    // Returns an item whether or not it is visible or enabled, so a test that cares about either
    // must ask for it; fileCommands() lists the visible ones.
    QAction* action(const QString& menuTitle, const QString& text) const {
        for (QAction* item : menu(menuTitle)->actions())
            if (item->text() == text) return item;
        qFatal("no action %s", qPrintable(text));
    }
    QString readOnlyFolder(const QString& name) {
        QString folder = file(name);
        QDir().mkpath(folder);
        // Taking away the write permission is enough for an ordinary user. Root is not bound by
        // permission bits, so for root the immutable flag is set as well. An existing folder may
        // be passed too: mkpath leaves it as it is and only its permissions change.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (::geteuid() == 0 && setImmutable(folder, true)) immutable_.push_back(folder);
        return folder;
    }
    // Both answers are queued before the click because the click runs the conversion, and the run
    // asks for the scene path and the object name while it lasts.
    void convertTo(const QString& drawingPath, const QString& scene, const QString& name = "house") {
        chooseFile(drawingPath);
        dialogs_->saveAnswers.push_back(scene);
        dialogs_->nameAnswers.push_back(name);
        button("cmdConvert")->click();
    }
    // A renderer that stands in for POV-Ray: says how far it has come, then writes a 40 x 30
    // picture where +O asks, or does what `body` says.
    void useScriptedRenderer(const QString& body = {}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The picture is drawn once here, and the script only copies it into place. Its 40 x 30
        // pixels do not depend on the size asked for, which lets tests tell the picture's own size
        // from the requested one.
        QVERIFY(image.save(file("fixture.png")));
        // The loop strips "+O" from the matching argument to learn where the picture goes. The
        // progress line ends in a carriage return and reports 60 of 120 pixels, which is 50 %.
        // arg() is applied to the cp line alone, so the "%%" reaches the shell's printf and comes
        // out as one percent sign.
        QString script = QStringLiteral("#!/bin/sh\n"
                                        "for a in \"$@\"; do case \"$a\" in +O*) out=\"${a#+O}\";; esac; done\n"
                                        "echo '==== [Rendering...] ====' >&2\n"
                                        "printf 'Rendered 60 of 120 pixels (50%%)\\r' >&2\n") +
                         (body.isEmpty() ? QStringLiteral("cp '%1' \"$out\"\n").arg(file("fixture.png")) : body);
        QFile out(file("fake-povray"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(script.toUtf8());
        // Closing writes out the buffered text, so the script is whole on disk before it can be
        // started.
        out.close();
        QFile::setPermissions(file("fake-povray"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Points the program at the script; cleanup() unsets the variable, so the next test starts
        // without it.
        qputenv("VELLOMAR_POVRAY", QFile::encodeName(file("fake-povray")));
    }
    // The File menu's commands as it shows them when it opens.
    QStringList fileCommands() {
        // The menu is not opened on screen, so the signal is sent by hand. Which commands are
        // visible is settled at that moment: once sbatch is put on the PATH, the next call lists
        // the cluster command.
        emit menu(kFileMenu)->aboutToShow();
        QStringList commands;
        for (QAction* item : menu(kFileMenu)->actions())
            if (!item->isSeparator() && item->isVisible()) commands << item->text();
        return commands;
    }
    // A PATH of one folder of stand-ins; the test's own PATH comes back at its end.
    QString standInPath() {
        QString folder = file("bin");
        QDir().mkpath(folder);
        savedPath_ = qgetenv("PATH");
        // The PATH is replaced and not extended, so an sbatch or sinfo installed on the computer
        // cannot be found and change the result.
        qputenv("PATH", QFile::encodeName(folder));
        return folder;
    }
    // A stand-in for one of Slurm's programs in the folder of standInPath().
    void standIn(const QString& folder, const QString& program, const QByteArray& script) {
        // The script names /bin/sh by its full path, so it starts although the PATH holds only
        // this folder.
        QFile out(folder + "/" + program);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\n" + script);
        out.close();
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Triggers the command and waits for the render to end, at most 20 seconds. Returns null when
    // no preview window exists or the time runs out, so callers check the result before using it.
    PreviewWindow* renderPreviewAndWait() {
        action(kFileMenu, kRenderAction)->trigger();
        PreviewWindow* preview = window_->previewWindow();
        if (!preview) return nullptr;
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        // The spy sees only signals sent after it was made. Asking rendering() first keeps a
        // render that has already ended, or never started, from being waited for in vain.
        if (preview->rendering() && !ended.wait(20000)) return nullptr;
        return preview;
    }

private slots:
    void init() { setUp(); }
    void cleanup() {
        // The order matters: the flags go first, so that tearDown() can remove the folders, and
        // the environment is put back so that nothing leaks into the next test.
        for (const QString& folder : immutable_) setImmutable(folder, false);
        immutable_.clear();
        qunsetenv("VELLOMAR_POVRAY");
        if (!savedPath_.isEmpty()) qputenv("PATH", savedPath_);
        savedPath_.clear();
        tearDown();
    }

    void menuBarOffersTheWindowsCommands() {
        QStringList titles;
        for (QAction* item : window_->findChild<QMenuBar*>()->actions()) titles << item->text();
        QCOMPARE(titles, (QStringList{"&File", "O&ptions", "&Help"}));
        standInPath(); // without sbatch
        QCOMPARE(fileCommands(), (QStringList{"&Select DXF file...", "&Convert to POV...", "&Render preview",
                                              "&3D view", "&Open output folder", "Recent &drawings", "&Quit"}));

        // Each command is usable exactly when the window's own control is.
        QVERIFY(action(kFileMenu, kSelectAction)->isEnabled());
        QVERIFY(!action(kFileMenu, kConvertAction)->isEnabled());
        QVERIFY(!action(kFileMenu, kRenderAction)->isEnabled());
        QVERIFY(!action(kFileMenu, kOpenFolderAction)->isEnabled());
        dialogs_->openAnswers.push_back(drawing("house.dxf", kTwoFaces));
        action(kFileMenu, kSelectAction)->trigger();
        QCOMPARE(window_->cdFile().fileName, file("house.dxf"));
        QVERIFY(action(kFileMenu, kConvertAction)->isEnabled());
        dialogs_->saveAnswers.push_back(file("house.pov"));
        dialogs_->nameAnswers.push_back("house");
        action(kFileMenu, kConvertAction)->trigger();
        verifyCompletedState(file("house.pov"), 2);
        // A finished run switches the commands round: Convert is disabled again, while Render
        // preview and Open output folder have a scene to work on.
        QVERIFY(!action(kFileMenu, kConvertAction)->isEnabled());
        QVERIFY(action(kFileMenu, kRenderAction)->isEnabled());

        UrlCatcher catcher;
        // Takes the place of the desktop's file manager for file: URLs. It is unset straight after
        // the trigger because the catcher is a local object and must not be called once it is
        // gone.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        action(kFileMenu, kOpenFolderAction)->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(dir_.path())});

        window_->show();
        action(kFileMenu, kQuitAction)->trigger();
        QVERIFY(!window_->isVisible());
    }

    // Follows the command through its states: hidden without sbatch, shown but disabled without a
    // scene, enabled after a conversion, and disabled again while a submission is under way.
    void clusterIsOfferedWhereSbatchIsAndGetsTheFrames() {
        QString bin = standInPath();
        QVERIFY(!fileCommands().contains(kClusterAction));
        QFile sbatch(bin + "/sbatch");
        QVERIFY(sbatch.open(QIODevice::WriteOnly));
        // The script writes its arguments, one a line, into a file beside itself and answers
        // "1234;test". The message later speaks of job 1234, so the number is what stands before
        // the semicolon.
        sbatch.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.arguments\"\necho '1234;test'\n");
        sbatch.close();
        sbatch.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        standIn(bin, "sinfo", "echo debug\n"); // a cluster that answers
        QCOMPARE(fileCommands(), (QStringList{"&Select DXF file...", "&Convert to POV...", "&Render preview",
                                              "&3D view", "Render &animation on the cluster…", "&Open output folder",
                                              "Recent &drawings", "&Quit"}));
        QVERIFY(!action(kFileMenu, kClusterAction)->isEnabled());

        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        QVERIFY(action(kFileMenu, kClusterAction)->isEnabled());
        action(kFileMenu, kClusterAction)->trigger();
        // The submission goes on after trigger() has returned, so the message is waited for and
        // not expected at once.
        QTRY_COMPARE(dialogs_->messages.size(), 1);
        QCOMPARE(dialogs_->messages.value(0),
                 QString("house.pov has no camera path, so there are no frames to render on the cluster."));
        QCOMPARE(dialogs_->messageKinds.value(0), MessageKind::Error);

        // The settings beside the scene supply the frames: from 1 to 3 makes the 3 frames of the
        // message and the "--array=1-3" in the arguments. The file is written after the first
        // attempt, so it must be read anew at each trigger.
        QFile settings(file("house.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("Input_File_Name=house.pov\nInitial_Frame = 1\nFinal_Frame = 3\n");
        settings.close();
        action(kFileMenu, kClusterAction)->trigger();
        QVERIFY(window_->submittingToCluster());
        // Checked directly after trigger(), before the event loop runs again, while the submission
        // is still going on.
        QVERIFY(!action(kFileMenu, kClusterAction)->isEnabled()); // one submission at a time
        QTRY_COMPARE(dialogs_->messages.size(), 2);
        QVERIFY(action(kFileMenu, kClusterAction)->isEnabled());
        QCOMPARE(dialogs_->messageKinds.value(1), MessageKind::Information);
        const QString message = dialogs_->messages.value(1);
        QVERIFY2(message.startsWith("The cluster renders 3 frame(s) of house as job 1234.\n\n"), qPrintable(message));
        QVERIFY2(message.contains(QString("The frames come beside the scene (%1); the logs go to %2.")
                                      .arg(file("house1.png"), file("house-logs"))),
                 qPrintable(message));
        QVERIFY(QFileInfo(file("house.sbatch")).isFile());
        QVERIFY(QFileInfo(file("house-logs")).isDir());
        // The line breaks on both sides make this match two whole, adjacent arguments and not
        // parts of longer ones.
        QVERIFY(readAll(bin + "/sbatch.arguments").contains("\n--array=1-3\n--job-name=house\n"));
        QVERIFY(!window_->previewWindow()); // the preview stays local and is not involved
    }

    // Where sbatch is but no cluster answers (a laptop with Slurm's programs, away from the
    // cluster), the item says so in words before it writes anything.
    void clusterThatDoesNotAnswerIsSaidInWords() {
        QString bin = standInPath();
        standIn(bin, "sbatch", "touch \"$0.ran\"\necho 'sbatch: error: Batch job submission failed' >&2\nexit 1\n");
        // sinfo fails and gives its reason on the error output; the message quotes that text after
        // "Details: sinfo said:".
        standIn(bin, "sinfo", "echo 'slurm_load_partitions: Unable to contact slurm controller (connect failure)' >&2\n"
                              "exit 1\n");
        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        QFile settings(file("house.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("Input_File_Name=house.pov\nInitial_Frame = 1\nFinal_Frame = 3\n");
        settings.close();
        action(kFileMenu, kClusterAction)->trigger();
        QTRY_COMPARE(dialogs_->messages.size(), 1);
        QCOMPARE(dialogs_->messageKinds.value(0), MessageKind::Error);
        QCOMPARE(dialogs_->messages.value(0),
                 QString("No Slurm cluster answers this computer, so the frames of house were not sent and nothing was "
                         "written.\n\nThis computer must be one that may send jobs to the cluster (its administrators "
                         "can say), and the cluster must be running. Render preview renders a picture here.\n\n"
                         "Details: sinfo said: slurm_load_partitions: Unable to contact slurm controller (connect "
                         "failure)"));
        QVERIFY(!QFile::exists(bin + "/sbatch.ran"));
        // The question to the cluster comes before any writing, so neither the batch file nor the
        // folder for the logs may exist.
        QVERIFY(!QFile::exists(file("house.sbatch")));
        QVERIFY(!QFileInfo::exists(file("house-logs")));

        // Without sinfo there is no knowing: said the same way.
        QFile::remove(bin + "/sinfo");
        action(kFileMenu, kClusterAction)->trigger();
        QTRY_COMPARE(dialogs_->messages.size(), 2);
        QVERIFY2(dialogs_->messages.value(1).endsWith("Details: Slurm's sinfo is not on the PATH"),
                 qPrintable(dialogs_->messages.value(1)));
        QVERIFY(!QFile::exists(bin + "/sbatch.ran"));
    }

    void aboutNamesTheVersionAndExplainsTheOptions() {
        action(kHelpMenu, kAboutAction)->trigger();
        QCOMPARE(dialogs_->messages.size(), 1);
        const QString& about = dialogs_->messages[0];
        QVERIFY2(about.startsWith(QStringLiteral("Vellomar %1\n").arg(VELLOMAR_VERSION)), qPrintable(about));
        // The box is meant to explain the window, so the captions shown there must be found in its
        // text. The caption is also the failure message, which names the one that is absent.
        for (const char* caption : {"Indicate textures by layers:", "Create new texture file:", "Create new block files:",
                                    "Create block file only:", "Render preview", "DXF, in ASCII or binary form",
                                    "Font of text objects:", "the title reads Quorrel"})
            QVERIFY2(about.contains(caption), caption);
    }

    void previewRendersTheLastSceneInTheBackground() {
        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        // Slow enough to look at the window while it renders.
        useScriptedRenderer(QStringLiteral("sleep 1\ncp '%1' \"$out\"\n").arg(file("fixture.png")));
        action(kFileMenu, kRenderAction)->trigger();
        PreviewWindow* preview = window_->previewWindow();
        QVERIFY(preview && preview->isVisible() && preview->rendering());
        // The main window stays usable: another drawing can be chosen meanwhile.
        QVERIFY(!window_->runInProgress() && button("cmdSelect")->isEnabled());
        // The bar takes its value from the renderer's own line, 60 of 120 pixels. The script's
        // sleep of one second leaves time to see it before the picture is done.
        QTRY_VERIFY(preview->findChild<QProgressBar*>("previewProgress")->value() == 50);
        QVERIFY(preview->statusText().contains("Rendering house.pov: 50 %"));
        // Made while the script still sleeps: a spy made after the end would miss the signal, and
        // the wait below would time out.
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        QVERIFY(ended.wait(20000));
        QCOMPARE(preview->picturePath(), file("house.png"));
        QCOMPARE(preview->picture().size(), QSize(40, 30));
        QCOMPARE(preview->statusText(), QString("house.png (40 x 30)"));

        // The window can be resized, and the picture saved elsewhere.
        preview->resize(640, 480);
        QCOMPARE(preview->size(), QSize(640, 480));
        QDir().mkpath(file("saved"));
        // The answer has no ending; the file written is "copy.png", so the save adds it.
        dialogs_->saveAnswers.push_back(file("saved/copy"));
        preview->findChild<QPushButton*>("cmdSave")->click();
        QCOMPARE(dialogs_->saveRequests.last().filter, QString("PNG pictures (*.png)"));
        QCOMPARE(readAll(file("saved/copy.png")), readAll(file("house.png")));
    }

    // Escape and Ctrl+W close the preview, a render still running too; it renders again, at a size
    // chosen in it and remembered.
    void previewClosesByKeyRendersAgainAndHasASize() {
        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        // ">>" appends, so the file holds the arguments of every render so far, one a line. That
        // is why a later check looks at its end or removes the file first.
        useScriptedRenderer(QStringLiteral("printf '%s\\n' \"$@\" >> '%1'\ncp '%2' \"$out\"\n")
                                .arg(file("arguments"), file("fixture.png")));
        PreviewWindow* preview = renderPreviewAndWait();
        QVERIFY(preview);
        QVERIFY(readAll(file("arguments")).contains("+W800\n+H600\n"));
        auto* size = preview->findChild<QComboBox*>("cboSize");
        QCOMPARE(size->currentText(), QString("800 \u00d7 600"));
        QStringList offered;
        for (int i = 0; i < size->count(); ++i) offered << size->itemText(i);
        QCOMPARE(offered, (QStringList{"320 \u00d7 240", "640 \u00d7 480", "800 \u00d7 600", "1024 \u00d7 768",
                                       "1280 \u00d7 960", "1280 \u00d7 720", "1920 \u00d7 1080"}));

        // A size chosen renders the picture at it.
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        // setCurrentIndex() alone does not send activated(), which Qt keeps for a choice made by
        // the user, so it is sent by hand. Index 3 is the fourth entry, 1024 x 768.
        size->setCurrentIndex(3);
        emit size->activated(3);
        QVERIFY(preview->rendering());
        QVERIFY(ended.wait(20000));
        QVERIFY(readAll(file("arguments")).endsWith("+W1024\n+H768\n-D\n+FN\n+A0.3\n"));
        // This is the size asked for. The picture itself still has the fixture's 40 x 30 pixels,
        // so the value cannot have been taken from the file.
        QCOMPARE(preview->pictureSize(), QSize(1024, 768));

        // Render again: the same scene, the same size.
        QFile::remove(file("arguments"));
        // The arguments file was removed above, so the check that follows can only see what this
        // click passed on.
        auto* again = preview->findChild<QPushButton*>("cmdRenderAgain");
        QVERIFY(again->isEnabled());
        again->click();
        QVERIFY(!again->isEnabled()); // while it renders
        QVERIFY(ended.wait(20000));
        QVERIFY(readAll(file("arguments")).contains("+W1024\n+H768\n"));
        QVERIFY(again->isEnabled());

        // The keys that close a window, a render still running as well.
        preview->show();
        // A key press reaches the preview's shortcuts reliably only once it is the active window,
        // here and again after it is reopened.
        QVERIFY(QTest::qWaitForWindowActive(preview));
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        window_->renderPreview();
        QVERIFY(preview->isVisible() && preview->rendering());
        QVERIFY(QTest::qWaitForWindowActive(preview));
        QTest::keyClick(preview, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!preview->isVisible());
        // The end of the render is reported although the preview was closed, and the test waits
        // for it before the window is deleted.
        QVERIFY(ended.wait(20000));

        // The size is the preview's from now on.
        window_.reset();
        // The old window was deleted before this one is built, so the size can only come from
        // stored settings. The old preview pointer is not used again until it is assigned anew.
        window_ = std::make_unique<FrmMain>(*dialogs_);
        convertTo(file("house.dxf"), file("house.pov"));
        preview = renderPreviewAndWait();
        QVERIFY(preview);
        QCOMPARE(preview->pictureSize(), QSize(1024, 768));
    }

    void previewCanBeCancelled() {
        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        // exec puts sleep in the place of the shell, so stopping the renderer's process stops the
        // sleep itself and leaves no child behind. The end is awaited for 5 seconds, far less than
        // the 30 of the sleep, so it must come from the cancelling.
        useScriptedRenderer("exec sleep 30\n");
        action(kFileMenu, kRenderAction)->trigger();
        PreviewWindow* preview = window_->previewWindow();
        QVERIFY(preview && preview->rendering());
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        // Waits for the script's first report, so that it is a running renderer that gets
        // cancelled and not one still being started.
        QTRY_VERIFY(preview->statusText().contains("50 %"));
        preview->findChild<QPushButton*>("cmdCancel")->click();
        QVERIFY(ended.wait(5000));
        QCOMPARE(preview->statusText(), QString("Rendering cancelled."));
        QVERIFY(preview->picture().isNull());
        QVERIFY(!QFile::exists(file("house.png")));
    }

    void renderingAgainReplacesTheRenderRunning() {
        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        // The file "slow" is a switch for the script: while it exists a render sleeps for 30
        // seconds, and without it the picture is copied at once. Removing it between the two
        // triggers makes the second render the quick one.
        drawing("slow", "");
        useScriptedRenderer(QStringLiteral("[ -e '%1' ] && exec sleep 30\ncp '%2' \"$out\"\n")
                                .arg(file("slow"), file("fixture.png")));
        action(kFileMenu, kRenderAction)->trigger();
        PreviewWindow* preview = window_->previewWindow();
        QTRY_VERIFY(preview->statusText().contains("50 %"));
        QFile::remove(file("slow"));
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        action(kFileMenu, kRenderAction)->trigger(); // the first render is stopped; what it still says is dropped
        QVERIFY(ended.wait(10000));
        // Gives a late signal from the first render time to arrive, so that the count of one below
        // means something.
        QTest::qWait(100);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(preview->statusText(), QString("house.png (40 x 30)"));
        QVERIFY(!preview->rendering());
    }

    void previewShowsWhyPovRayFailed() {
        convertTo(drawing("house.dxf", kTwoFaces), file("house.pov"));
        // Copies the form of a parse error from POV-Ray. The status keeps the file, the line and
        // what was expected, and leaves out the words "Parse Error:" and the fatal error that
        // follows.
        useScriptedRenderer("echo \"File 'house.inc' line 7: Parse Error: Expected 'object', '}' found instead\" >&2\n"
                            "echo 'Fatal error in parser: Cannot parse input.' >&2\nexit 1\n");
        PreviewWindow* preview = renderPreviewAndWait();
        QVERIFY(preview);
        QCOMPARE(preview->statusText(),
                 QString("POV-Ray cannot read the scene: house.inc line 7: Expected 'object', '}' found instead"));
        QVERIFY(!preview->findChild<QPushButton*>("cmdSave")->isEnabled());

        // A renderer path that leads nowhere gives the message about installation; the earlier
        // parse error must not stay on show.
        qputenv("VELLOMAR_POVRAY", QFile::encodeName(file("no-povray-here")));
        preview = renderPreviewAndWait();
        QVERIFY(preview->statusText().startsWith("POV-Ray is not installed"));
    }

    // The callback runs in the middle of a run, while the window waits for an answer. There it
    // checks that the boxes are disabled and changes them from code, which a disabled box still
    // allows. The files written must follow the settings from the start of the run.
    void optionBoxesAreLockedAndReadOnceDuringARun() {
        startWithoutSwitches();
        chooseFile(drawing("house.dxf", kTwoFaces));
        dialogs_->saveAnswers.push_back(file("house.pov"));
        dialogs_->nameAnswers.push_back("house");
        bool lockedDuringRun = false;
        dialogs_->whilePrompting = [&] {
            // Starts as false outside and becomes true only here, so the check after the run also
            // proves that the callback was called. A single enabled box turns it back to false for
            // good.
            lockedDuringRun = true;
            for (const char* name : {"chkTextures", "chkNewTFile", "chkNewBFile", "chkBlockOnly"})
                lockedDuringRun = lockedDuringRun && !box(name)->isEnabled();
            box("chkTextures")->setChecked(false); // whatever changes a box now, the run keeps what it started with
            box("chkBlockOnly")->setChecked(true);
        };
        button("cmdConvert")->click();
        QVERIFY(lockedDuringRun);
        // The texture line shows that the run kept "chkTextures" as it was, although the box was
        // unticked during the prompt; the scene file does the same for "chkBlockOnly".
        QVERIFY(readAll(file("house.inc")).contains("texture { WALLS }"));
        QVERIFY(QFile::exists(file("house.pov")));
        // Afterwards the boxes are as "Create block file only" has them.
        QVERIFY(box("chkBlockOnly")->isEnabled());
        // "chkBlockOnly" was ticked during the run, and that box locks the others, so this one
        // stays disabled after the run has ended.
        QVERIFY(!box("chkTextures")->isEnabled());
    }

    void pathArgumentSelectsTheDrawing() {
        // The folder name puts "/i" into the path, which would be read as a switch if the existing
        // file were not recognised first.
        QDir().mkpath(file("ivan"));
        QString path = drawing("ivan/house.dxf", kTwoFaces);
        LoadResult result = load({path});
        QVERIFY(!result.endProgram);
        QCOMPARE(dialogs_->dialogsShown(), 0);
        QVERIFY(dialogs_->messages.empty());
        verifyFileChosenState(path);
        // A path alone selects the drawing and starts no conversion.
        QVERIFY(!QFile::exists(file("ivan/house.inc")));
    }

    void switchesReadWithoutRegardToCase() {
        // The switches hold relative paths, which are resolved against the current folder.
        QDir::setCurrent(dir_.path());
        drawing("house.dxf", kTwoFaces);
        LoadResult result = load({"/Ihouse.dxf", "/Oout.pov", "/Lf", "/Qt"});
        QVERIFY(result.endProgram);
        QCOMPARE(result.exitStatus, 0);
        QVERIFY(!box("chkTextures")->isChecked());
        QCOMPARE(dialogs_->messages, QStringList{"2 3DFace(s) and 2 3DSolid(s)."});
    }

    void scenePathIsNeverWrittenElsewhere_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("several switches in one argument, folder missing")
            << QStringList{"/i%1/house.dxf /o%1/o3/h.pov /qT"} << QString("The folder %1/o3 does not exist");
        QTest::newRow("a cut path") << QStringList{"/i%1/house.dxf", "/oo3/h.pov", "/qT"}
                                    << QString("The scene file \"o3/h.pov\" was not understood");
    }
    void scenePathIsNeverWrittenElsewhere() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QDir::setCurrent(dir_.path());
        drawing("house.dxf", kTwoFaces);
        // The rows are written before the test's folder is known, so "%1" marks its place and is
        // filled in here, and in the expected message further down.
        arguments.replaceInStrings("%1", dir_.path());
        LoadResult result = load(arguments);
        QVERIFY(result.endProgram);
        QCOMPARE(result.exitStatus, 1);
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY2(dialogs_->messages[0].startsWith(message.replace("%1", dir_.path())), qPrintable(dialogs_->messages[0]));
        // The listing covers folders too: apart from the drawing nothing may be left, neither a
        // scene nor an include file nor a newly made "o3".
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"house.dxf"});
        // These are the names a path cut before its next slash, less one character, would give:
        // "/tmp/..." becomes "/tm" and "o3/h.pov" becomes "o", each with .pov added.
        QVERIFY(!QFile::exists("/tm.pov") && !QFile::exists(file("o.pov")));
    }

    // After a run the window's file name is that of the scene, so the folder to open in has to be
    // remembered on its own. The cancelled dialog must leave the scene's name in place, which the
    // last line checks.
    void openDialogStartsAtTheLastDrawingAfterARun() {
        QDir().mkpath(file("drawings"));
        QDir().mkpath(file("scenes"));
        convertTo(drawing("drawings/house.dxf", kTwoFaces), file("scenes/house.pov"));
        verifyCompletedState(file("scenes/house.pov"), 2);
        button("cmdSelect")->click(); // cancelled
        const CdFile& asked = dialogs_->openRequests.last();
        QCOMPARE(QDir(asked.initDir), QDir(file("drawings")));
        QVERIFY2(!asked.fileName.contains(".pov"), qPrintable(asked.fileName));
        QCOMPARE(asked.filter, QString("DXF files (*.dxf)"));
        QCOMPARE(window_->cdFile().fileName, file("scenes/house.pov"));
    }

    void windowRemembersFoldersOptionsAndDrawingsBetweenStarts() {
        QDir().mkpath(file("drawings"));
        QDir().mkpath(file("scenes"));
        // The click unticks the box, which is ticked by default, so the state found in the next
        // window cannot be the default.
        box("chkNewBFile")->click();
        convertTo(drawing("drawings/house.dxf", kTwoFaces), file("scenes/house.pov"));
        chooseFile(drawing("drawings/villa.dxf", kTwoFaces));

        // A new start.
        window_ = std::make_unique<FrmMain>(*dialogs_);
        window_->setPathShownFor(std::chrono::milliseconds(0));
        QVERIFY(box("chkTextures")->isChecked() && !box("chkNewBFile")->isChecked());
        button("cmdSelect")->click();
        QCOMPARE(QDir(dialogs_->openRequests.last().initDir), QDir(file("drawings")));
        dialogs_->saveAnswers.push_back(QString()); // the save dialog is cancelled
        // The list has the newest drawing first: villa.dxf is entry 1 and house.dxf entry 2.
        selectDrawingFromRecent(file("drawings/house.dxf"), 2); // the villa came last
        button("cmdConvert")->click();
        // The save dialog opens beside the drawing; where that folder cannot take the scene, where
        // the last scene went.
        QCOMPARE(QDir(dialogs_->saveRequests.last().initDir), QDir(file("drawings")));
        // The folder already exists with the drawing in it; it only becomes unwritable here, so
        // the same click now has to fall back to the folder of the last scene.
        readOnlyFolder("drawings");
        button("cmdConvert")->click();
        QCOMPARE(QDir(dialogs_->saveRequests.last().initDir), QDir(file("scenes")));

        // Block only restored locks the other boxes again.
        box("chkBlockOnly")->click();
        // The new window is built before the assignment deletes the old one, so the choice must
        // have been stored by the click already; storing it when a window closes would be too
        // late.
        window_ = std::make_unique<FrmMain>(*dialogs_);
        QVERIFY(box("chkBlockOnly")->isChecked() && !box("chkTextures")->isEnabled() && !box("chkTextures")->isChecked());
    }

    void recentDrawingThatIsGoneIsSaidAndForgotten() {
        QString path = drawing("gone.dxf", kTwoFaces);
        chooseFile(path);
        QFile::remove(path);
        QMenu* recent = nullptr;
        // The submenu is found by being an item with a menu of its own, so the test does not
        // depend on its caption.
        for (QAction* item : menu(kFileMenu)->actions())
            if (item->menu()) recent = item->menu();
        QVERIFY(recent);
        emit recent->aboutToShow();
        recent->actions().first()->trigger();
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY(dialogs_->messages[0].contains("is no longer there"));
        // The list is filled when the submenu is about to open, so the signal is sent again to see
        // the state after the entry was dropped; "(none yet)" is what an empty list shows.
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().first()->text(), QString("(none yet)"));
    }

    void droppedDrawingIsSelected() {
        QString path = drawing("house.dxf", kTwoFaces);
        drawing("notes.txt", "text");
        // Plays a drag as Qt delivers it: the enter event comes first, and the drop is sent only
        // if that was accepted. A false result therefore means that the window refused before
        // anything was dropped.
        auto drop = [&](const QList<QUrl>& urls) {
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window_.get(), &enter);
            if (!enter.isAccepted()) return false;
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window_.get(), &dropped);
            return true;
        };
        QVERIFY(!drop({QUrl::fromLocalFile(file("notes.txt"))}));
        // Two files are refused even though each one alone would do; the empty file name below
        // shows that neither was selected.
        QVERIFY(!drop({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
        QVERIFY(window_->cdFile().fileName.isEmpty());
        QVERIFY(drop({QUrl::fromLocalFile(path)}));
        verifyFileChosenState(path);
    }

    void chosenDrawingShowsItsPathFirst() {
        // Long enough for the path to be checked while it is on show, and short enough not to hold
        // up the test.
        window_->setPathShownFor(std::chrono::milliseconds(200));
        QDir().mkpath(file("a folder with a long name/and another one"));
        QString path = drawing("a folder with a long name/and another one/house.dxf", kTwoFaces);
        chooseFile(path);
        QLabel* label = control<QLabel>("lblFileName");
        // As much as fits, its middle left out.
        QVERIFY2(status().endsWith("/house.dxf") && status().startsWith(path.left(4)) && status().contains(QChar(0x2026)),
                 qPrintable(status()));
        // The shortened text has to fit the label. The tool tip carries the whole path, both now
        // and after the status has changed to the file name alone.
        QVERIFY(label->fontMetrics().horizontalAdvance(status()) < label->contentsRect().width());
        QCOMPARE(control<QLabel>("lblFileName")->toolTip(), path);
        QTRY_COMPARE(status(), QString("DXF Files selected: house.dxf"));
        QCOMPARE(control<QLabel>("lblFileName")->toolTip(), path);
    }

    // The work is done inside the callback because status words belong to a run, and the callback
    // is called while one is under way.
    void statusShowsTheShareReadAndIsThrottled() {
        chooseFile(drawing("house.dxf", kTwoFaces));
        dialogs_->saveAnswers.push_back(file("house.pov"));
        dialogs_->nameAnswers.push_back("house");
        window_->show();
        QLabel* label = control<QLabel>("lblFileName");
        QString shownFirst;
        int paints = 0;
        qint64 elapsed = 0;
        dialogs_->whilePrompting = [&] {
            window_->showProgress(42, 100);
            window_->showStatus("Parsing Entity |");
            shownFirst = label->text();
            struct PaintCounter : QObject {
                int* count;
                // Returning false lets the event go on to the label, so counting does not change
                // what is painted.
                bool eventFilter(QObject*, QEvent* event) override {
                    if (event->type() == QEvent::Paint) ++*count;
                    return false;
                }
            } counter;
            counter.count = &paints;
            label->installEventFilter(&counter);
            QElapsedTimer clock;
            clock.start();
            // The words alternate, so no call can be skipped for repeating the last text. The
            // limit checked later grows with the time taken: a loop of 400 ms allows 400 / 40 + 2
            // = 12 paints for its 200000 calls.
            for (int i = 0; i < 200000; ++i) window_->showStatus(i & 1 ? "scale" : "rotate");
            elapsed = clock.elapsed();
            label->removeEventFilter(&counter);
        };
        button("cmdConvert")->click();
        QCOMPARE(shownFirst, QString("Parsing Entity | 42 %"));
        // At most one repaint per 40 ms, however many words come.
        QVERIFY2(paints <= elapsed / 40 + 2, qPrintable(QString("%1 paints in %2 ms").arg(paints).arg(elapsed)));
        // The closing text must appear in spite of the throttling, which may drop words in between
        // but not the last one.
        QCOMPARE(status(), QString("Converted 2 3DObject(s)."));
    }

    void keyboardReachesEveryControl() {
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const struct {
            Qt::Key key;
            const char* box;
        } boxes[] = {{Qt::Key_I, "chkTextures"}, {Qt::Key_T, "chkNewTFile"}, {Qt::Key_B, "chkNewBFile"}};
        // A mnemonic clicks its control after a short animation.
        for (const auto& b : boxes) {
            QTest::keyClick(window_.get(), b.key, Qt::AltModifier);
            // The three boxes start ticked, so a working mnemonic unticks them.
            QTRY_VERIFY2(!box(b.box)->isChecked(), b.box);
        }
        QTest::keyClick(window_.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(box("chkBlockOnly")->isChecked());
        // Pressed a second time to undo the first, as a ticked "chkBlockOnly" would keep the other
        // options locked for the steps that follow.
        QTest::keyClick(window_.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!box("chkBlockOnly")->isChecked());

        // Select clicked with the mouse keeps the focus; Enter converts all the same.
        QString path = drawing("house.dxf", kTwoFaces);
        dialogs_->openAnswers.push_back(path);
        QTest::mouseClick(button("cmdSelect"), Qt::LeftButton);
        QCOMPARE(dialogs_->openRequests.size(), 1);
        // The key goes to the widget with the focus, as a real one would. The number of open
        // requests must stay at 1: a second one would mean that Enter had pressed Select again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialogs_->openRequests.size(), 1);
        QCOMPARE(dialogs_->saveRequests.size(), 1); // the run started and was cancelled at the save dialog

        QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(dialogs_->saveRequests.size(), 2);
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(dialogs_->openRequests.size(), 2);
    }

    void binaryDataIsSaidInPlainWords() {
        QByteArray binary = kTwoFaces;
        // The length is given because the text begins with zero bytes and would otherwise count as
        // empty. At position 40 the bytes lie behind a normal text beginning, so the file does not
        // look like a binary drawing.
        binary.insert(40, QByteArray("\0\0\x01\x02", 4));
        chooseFile(drawing("house.dxf", binary));
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->messages, QStringList{"house.dxf is not a DXF drawing, or a damaged one: it holds binary data, yet does "
                                                 "not begin as a binary DXF drawing does"});
        // The drawing is checked before the user is asked for a scene path, so no save dialog may
        // have opened.
        QCOMPARE(dialogs_->saveRequests.size(), 0);
    }

    void saveDialogRefusesAFolderItCannotWrite() {
        QString locked = readOnlyFolder("locked");
        chooseFile(drawing("house.dxf", kTwoFaces));
        // Two answers: the first is refused for its folder, and the dialog then opens again and
        // takes the second within the same run.
        dialogs_->saveAnswers = {locked + "/house.pov", file("house.pov")};
        dialogs_->nameAnswers.push_back("house");
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->saveRequests.size(), 2);
        QCOMPARE(dialogs_->messages,
                 QStringList{QString("The folder %1 is read-only: choose another folder for the scene").arg(locked)});
        QCOMPARE(dialogs_->namePrompts.size(), 1); // asked after the folder was settled
        verifyCompletedState(file("house.pov"), 2);
    }

    void readOnlyFolderOfAnUnattendedRun() {
        QString locked = readOnlyFolder("locked");
        // With /qT nobody is there to pick another folder, so the same message ends the run with
        // status 1 instead of leading to another dialog.
        LoadResult result = load({"/i", drawing("house.dxf", kTwoFaces), "/o", locked + "/house.pov", "/qT"});
        QCOMPARE(result.exitStatus, 1);
        QCOMPARE(dialogs_->messages,
                 QStringList{QString("The folder %1 is read-only: choose another folder for the scene").arg(locked)});
    }

    void filesWrittenBeforeAnErrorAreNamed() {
        chooseFile(drawing("bad.dxf", kBadFlags));
        // Named as the include file of bad.pov would be, so a run that wrote before it failed
        // would replace this text.
        drawing("bad.inc", "an earlier include file");
        dialogs_->saveAnswers.push_back(file("bad.pov"));
        dialogs_->nameAnswers.push_back("bad");
        button("cmdConvert")->click();
        QCOMPARE(dialogs_->messages.size(), 1);
        // A failed run changes nothing, so there are no written files to name.
        QVERIFY2(!dialogs_->messages[0].contains("Files written before the error"), qPrintable(dialogs_->messages[0]));
        QCOMPARE(readAll(file("bad.inc")), QByteArray("an earlier include file"));
        QVERIFY(!QFileInfo::exists(file("badT.inc")));
    }

    void dialogsUseTheWindowsFont() {
        // The real dialogs are used here instead of the scripted ones, because the font of an
        // actual box is what is being checked.
        QtDialogs real;
        QFont seen;
        // Queued before the box is opened, since messageBox() does not return until the box is
        // closed. The timer fires inside the box's own event loop, reads the font and closes it,
        // which lets the test go on.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen = box->font();
            box->close();
        });
        real.messageBox(window_.get(), "a message", MessageKind::Information);
        QCOMPARE(seen, window_->font());
        QCOMPARE(seen.pointSize(), 8);
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen = QFont();
            seen = box->font();
            box->close();
        });
        real.inputBox(window_.get(), "Name of object:", "house");
        QCOMPARE(seen, window_->font());
    }

private:
    // Chooses an entry of the recent list by its position, counted from 1, and checks that it is
    // the expected drawing before triggering it.
    void selectDrawingFromRecent(const QString& path, int expectedPosition) {
        QMenu* recent = nullptr;
        for (QAction* item : menu(kFileMenu)->actions())
            if (item->menu()) recent = item->menu();
        QVERIFY(recent);
        emit recent->aboutToShow();
        // value() gives a null pointer for a position beyond the end, so a list that is too short
        // fails the check below instead of crashing.
        QAction* entry = recent->actions().value(expectedPosition - 1);
        QVERIFY(entry);
        QVERIFY2(entry->text().endsWith(path), qPrintable(entry->text()));
        entry->trigger();
        // Takes the last part of the title, after the final " - ", and hands it on as what the
        // window is expected to show.
        verifyFileChosenState(path, window_->windowTitle().section(" - ", -1));
    }
};

// Makes a QApplication before the tests run, which widgets cannot do without.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
