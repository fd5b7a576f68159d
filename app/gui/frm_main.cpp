/*
 * Runs the main window: a drawing comes in by dialog, drop, recent list or command line, is
 * converted, and the scene goes on to the preview, the 3D view or the cluster. The conversion runs
 * on the window's own thread and calls back into this object for the scene path, the object name,
 * status and warnings. Those callbacks let events through, so running_ guards the actions that
 * would disturb a run. cdFile_ names the drawing before a run and the written file after it, which
 * is why lastDrawing_ and lastScene_ are kept apart from it.
 */
#include "frm_main.h"

#include "captions.h"
#include "cluster_submit.h"
#include "command_line.h"
#include "font_menu.h"
#include "local_path.h"
#include "object_name.h"
#include "person_messages.h"
#include "preview_window.h"
#include "program_icon.h"
#include "view_window.h"
#include "window_font.h"

#include "output/read_path_macro.h"
#include "foundation/paths.h"
#include "run/conversion_run.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#ifndef VELLOMAR_VERSION
#define VELLOMAR_VERSION "0.0"
#endif

namespace vellomar::gui {
namespace {

// The status line takes every message, but repaints and lets events through at most this often:
// a record takes microseconds, a repaint a good part of a millisecond.
constexpr auto kBreathInterval = std::chrono::milliseconds(40);

// Warnings listed one by one in the message after a run; the rest are counted.
constexpr size_t kWarningsListed = 12;

// Also tells what cdFile_ holds at the moment: "house.DXF" is a drawing, while "house.pov" is the
// scene a run left there.
bool isDrawingName(const QString& path) { return path.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive); }

// The one local .dxf file a drag carries, or empty text.
QString droppedDrawing(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !isDrawingName(url.toLocalFile())) return {};
    return url.toLocalFile();
}

// Where the save dialog starts: beside the drawing, unless that folder cannot take the scene (a
// drawing on a read-only disk), then where the last scene went.
QString saveFolder(const QString& drawing, const QString& lastSceneFolder) {
    // When the drawing's folder cannot take the scene and no usable last folder is known, the
    // drawing's folder is returned all the same: askOutputPath tests the folder the user finally
    // picks.
    QString beside = QFileInfo(drawing).absolutePath();
    if (unwritableFolderMessage(beside).isEmpty() || lastSceneFolder.isEmpty() || !QFileInfo(lastSceneFolder).isDir())
        return beside;
    return lastSceneFolder;
}

const QString kAboutText = QStringLiteral(
    "Vellomar %1\n\n"
    "Converts 3D AutoCAD drawings saved as DXF, in ASCII or binary form, into POV-Ray scenes: choose the "
    "drawing, press Convert to POV (or Enter), name the scene file and the object. When the run is "
    "complete, the title reads Quorrel after the drawing's name.\n\n"
    "Indicate textures by layers: every object carries the texture of its layer.\n"
    "Create new texture file: the layer textures (SCENET.inc) are written anew; clear it to keep textures "
    "you have edited.\n"
    "Create new block files: one file per block (BLOCK.inc) is written anew; clear it to keep edited ones.\n"
    "Create block file only: the object and block files are written, but no scene file.\n"
    "Options, Font of text objects: the font of the drawing's text; the default, where this computer lacks it, "
    "is timrom.ttf, a font that comes with POV-Ray.\n\n"
    "File, Render preview renders the last converted scene with POV-Ray and shows the picture. Where Slurm is "
    "installed, Render animation on the cluster sends the frames of its camera animation to the cluster as one "
    "job; the scene's folder must then be one that the cluster's nodes share.");

} // namespace

// The order of the steps below matters. The menus must exist before the event filter is installed,
// since the filter calls updateActions(), which uses their actions. The block-only handler must be
// connected before the saved boxes are restored, since restoring relies on it to lock the other
// three.
FrmMain::FrmMain(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs), menuBar_(new QMenuBar(this)), client_(new QWidget(this)),
      chkTextures_(new QCheckBox(kTexturesCaption, client_)), chkNewTFile_(new QCheckBox(kNewTextureFileCaption, client_)),
      chkNewBFile_(new QCheckBox(kNewBlockFilesCaption, client_)),
      chkBlockOnly_(new QCheckBox(kBlockOnlyCaption, client_)), cmdSelect_(new QPushButton(kSelectCaption, client_)),
      cmdConvert_(new QPushButton(kConvertCaption, client_)), lblFileName_(new QLabel(kOpenedStatus, client_)),
      pathTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmMain"));
    client_->setObjectName(QStringLiteral("clientArea"));
    chkTextures_->setObjectName(QStringLiteral("chkTextures"));
    chkNewTFile_->setObjectName(QStringLiteral("chkNewTFile"));
    chkNewBFile_->setObjectName(QStringLiteral("chkNewBFile"));
    chkBlockOnly_->setObjectName(QStringLiteral("chkBlockOnly"));
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdConvert_->setObjectName(QStringLiteral("cmdConvert"));
    lblFileName_->setObjectName(QStringLiteral("lblFileName"));
    setWindowTitle(kProgramTitle);
    setWindowIcon(programIcon());
    setFont(windowFont());
    setAcceptDrops(true);

    chkTextures_->setChecked(true);
    chkNewTFile_->setChecked(true);
    chkNewBFile_->setChecked(true);
    chkBlockOnly_->setChecked(false);
    cmdConvert_->setEnabled(false);
    makeDefault(cmdSelect_);
    lblFileName_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblFileName_->setLineWidth(1);

    auto* layout = new QVBoxLayout(this);
    // The window takes its size from the layout and so from the fixed size that placeControls()
    // gives client_; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client_);
    buildMenus();
    placeControls();

    connect(chkBlockOnly_, &QCheckBox::toggled, this, &FrmMain::chkBlockOnly_Click);
    connect(cmdSelect_, &QPushButton::clicked, this, &FrmMain::cmdSelect_Click);
    connect(cmdConvert_, &QPushButton::clicked, this, &FrmMain::cmdConvert_Click);
    connect(&viewLoader_, &ViewLoader::loaded, this, [this](const QString& drawing, std::shared_ptr<ViewScene> scene) {
        // Only the drawing still chosen, and not while it is being converted (the run shows it then).
        if (scene && !running_ && drawing == cdFile_.fileName) showInView(drawing, std::move(*scene));
    });
    restoreOptionBoxes();
    // Connected to clicked, which setChecked() does not emit: what the user ticks is saved, while
    // boxes changed by the restoring above or by /l F leave the settings alone.
    for (QCheckBox* box : {chkTextures_, chkNewTFile_, chkNewBFile_, chkBlockOnly_})
        connect(box, &QCheckBox::clicked, this, &FrmMain::saveOptionBoxes);
    for (QPushButton* button : {cmdSelect_, cmdConvert_}) button->installEventFilter(this);

    pathTimer_->setSingleShot(true);
    // The chosen path gives way to the usual words only if it is still what the label shows; a
    // message that came in the meantime stays.
    connect(pathTimer_, &QTimer::timeout, this, [this] {
        if (!running_ && lblFileName_->text() == shownPath_) lblFileName_->setText(chosenStatus());
    });
    pendingStatus_.reserve(256);
    updateActions();
}

FrmMain::~FrmMain() {
    // Destroying a QThread that is still running aborts the program, so the window waits here
    // until the submission has ended. Once the finished handler has run, clusterThread_ is null
    // and there is nothing to wait for.
    if (!clusterThread_) return;
    clusterThread_->wait();
    delete clusterThread_;
}

void FrmMain::buildMenus() {
    QMenu* file = menuBar_->addMenu(kFileMenu);
    // The menu clicks the button instead of calling its handler: a disabled button ignores
    // click(), so both ways in obey the same state.
    selectAction_ = file->addAction(kSelectAction, QKeySequence::Open, this, [this] { cmdSelect_->click(); });
    convertAction_ = file->addAction(kConvertAction, this, [this] { cmdConvert_->click(); });
    renderAction_ = file->addAction(kRenderAction, QKeySequence(Qt::CTRL | Qt::Key_R), this, &FrmMain::renderPreview);
    file->addAction(QStringLiteral("&3D view"), QKeySequence(Qt::CTRL | Qt::Key_3), this, &FrmMain::show3dView);
    clusterAction_ = file->addAction(kClusterAction, this, &FrmMain::renderOnCluster);
    openFolderAction_ = file->addAction(kOpenFolderAction, this, &FrmMain::openOutputFolder);
    // Offered only where Slurm is: looked for each time the menu opens.
    clusterAction_->setVisible(clusterAvailable());
    connect(file, &QMenu::aboutToShow, this, [this] { clusterAction_->setVisible(clusterAvailable()); });
    file->addSeparator();
    recentMenu_ = file->addMenu(kRecentMenu);
    connect(recentMenu_, &QMenu::aboutToShow, this, &FrmMain::rebuildRecentMenu);
    rebuildRecentMenu();
    file->addSeparator();
    file->addAction(kQuitAction, QKeySequence::Quit, this, &FrmMain::close);
    QMenu* options = menuBar_->addMenu(kOptionsMenu);
    fontMenu_ = new FontMenu(dialogs_, this);
    options->addMenu(fontMenu_);
    QMenu* help = menuBar_->addMenu(kHelpMenu);
    help->addAction(kAboutAction, this, &FrmMain::showAbout);
}

void FrmMain::rebuildRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = settings_.recentDrawings();
    if (recent.isEmpty()) recentMenu_->addAction(kNoRecentAction)->setEnabled(false);
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The path is filled in last, so that a "%1" or "%2" in a folder's name stays text and is
        // not taken for a place marker.
        QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path));
        QAction* action = recentMenu_->addAction(text, this, [this, path] {
            if (QFileInfo(path).isFile()) {
                selectDrawing(path);
                return;
            }
            settings_.removeRecentDrawing(path);
            showMessage(QStringLiteral("%1 is no longer there: it may have been moved or deleted.")
                            .arg(QDir::toNativeSeparators(path)),
                        MessageKind::Error);
        });
        action->setEnabled(!running_);
    }
}

// Must be called whenever running_, lastScene_ or clusterThread_ changes; the event filter covers
// only the enabled state of the two buttons. The output folder can be opened during a run too, and
// a submission under way holds back just a second submission.
void FrmMain::updateActions() {
    selectAction_->setEnabled(cmdSelect_->isEnabled());
    convertAction_->setEnabled(cmdConvert_->isEnabled());
    renderAction_->setEnabled(!running_ && !lastScene_.isEmpty());
    clusterAction_->setEnabled(!running_ && !lastScene_.isEmpty() && !clusterThread_);
    openFolderAction_->setEnabled(!lastScene_.isEmpty());
    recentMenu_->setEnabled(!running_);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Select and Convert in the menu copy the state of their buttons, whichever code changed it.
    if (event->type() == QEvent::EnabledChange) updateActions();
    return QDialog::eventFilter(watched, event);
}

void FrmMain::placeControls() {
    QScreen* display = screen();
    double dpiX = display ? display->logicalDotsPerInchX() : 96.0;
    double dpiY = display ? display->logicalDotsPerInchY() : 96.0;
    CaptionNeeds needs;
    // Each kind of control is measured by its largest size hint in both directions, so that the
    // longest caption fits in the current font and boxes of one kind can share a size.
    for (QCheckBox* box : {chkTextures_, chkNewTFile_, chkNewBFile_, chkBlockOnly_})
        needs.checkBox = needs.checkBox.expandedTo(box->sizeHint());
    for (QPushButton* button : {cmdSelect_, cmdConvert_}) needs.button = needs.button.expandedTo(button->sizeHint());
    needs.statusHeight = lblFileName_->sizeHint().height();
    // The qualified name is needed: inside the class, placeControls alone means this member, which
    // hides the free function. A twip is 1/1440 inch, so 15 of them make one pixel at 96 dots per
    // inch.
    ControlPlacement placed = vellomar::gui::placeControls(dpiX, dpiY, needs);
    int marginX = twipsToPixels(kMarginTwips, dpiX), marginY = twipsToPixels(kMarginTwips, dpiY);
    layout()->setContentsMargins(marginX, marginY, marginX, marginY);
    QCheckBox* boxes[] = {chkTextures_, chkNewTFile_, chkNewBFile_, chkBlockOnly_};
    for (int i = 0; i < 4; ++i) boxes[i]->setGeometry(placed.checkBoxes[i]);
    cmdSelect_->setGeometry(placed.select);
    cmdConvert_->setGeometry(placed.convert);
    lblFileName_->setGeometry(placed.status);
    client_->setFixedSize(placed.client);
}

void FrmMain::restoreOptionBoxes() {
    // With nothing saved, the ticks set in the constructor stand. The order of the four values is
    // the one saveOptionBoxes() writes. Block-only comes last because its handler clears the other
    // three; restored earlier, it would have its work undone by their saved values.
    std::optional<std::array<bool, 4>> saved = settings_.optionBoxes();
    if (!saved) return;
    chkTextures_->setChecked((*saved)[0]);
    chkNewTFile_->setChecked((*saved)[1]);
    chkNewBFile_->setChecked((*saved)[2]);
    chkBlockOnly_->setChecked((*saved)[3]); // ticked, it clears and locks the other three
}

void FrmMain::saveOptionBoxes() {
    settings_.setOptionBoxes({chkTextures_->isChecked(), chkNewTFile_->isChecked(), chkNewBFile_->isChecked(),
                              chkBlockOnly_->isChecked()});
}

void FrmMain::enableOptionBoxes(bool enabled) {
    chkBlockOnly_->setEnabled(enabled);
    // After a run the three boxes are not simply freed: while block-only is ticked they stay
    // locked.
    for (QCheckBox* box : {chkTextures_, chkNewTFile_, chkNewBFile_})
        box->setEnabled(enabled && !chkBlockOnly_->isChecked());
}

ConversionOptions FrmMain::runOptions() const {
    ConversionOptions options;
    options.layerTextures = chkTextures_->isChecked();
    options.newTextureFile = chkNewTFile_->isChecked();
    options.newBlockFiles = chkNewBFile_->isChecked();
    options.blockFileOnly = chkBlockOnly_->isChecked();
    // cdFile_ must still name the drawing here. The scene's folder is not known until
    // askOutputPath() has answered, so the font is looked up for the drawing's folder.
    options.fontFile = fontMenu_->runFont(QFileInfo(cdFile_.fileName).absolutePath()).file;
    return options;
}

void FrmMain::makeDefault(QPushButton* button) {
    for (QPushButton* other : {cmdSelect_, cmdConvert_}) other->setDefault(other == button);
}

void FrmMain::showCaption(const QString& caption) {
    setWindowTitle(drawingName_.isEmpty() ? caption : drawingName_ + kTitleSeparator + caption);
}

void FrmMain::setCurrentFile(const QString& path) {
    cdFile_.fileName = path;
    lblFileName_->setToolTip(QDir::toNativeSeparators(path));
}

// An empty result leaves the dialog in the current folder. That happens when the remembered folder
// is gone and cdFile_ names no drawing, as after a completed run.
QString FrmMain::drawingFolder() const {
    QString folder = settings_.drawingFolder();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    if (isDrawingName(cdFile_.fileName)) return QFileInfo(cdFile_.fileName).absolutePath();
    return {};
}

// Carries out the command line, from selecting a drawing to a whole run. With /qT the result asks
// for the program's end, with 1 for a refused switch or a run that did not complete and 0 for a
// completed one. Without /i that switch has no effect: a drawing named alone is selected and the
// window waits.
LoadResult FrmMain::formLoad(const std::vector<std::string>& arguments) {
    state_.readPathMacro = buildReadPathMacro();
    Switches switches = readSwitches(arguments);
    if (!switches.refused.empty()) {
        showMessage(QString::fromLocal8Bit(switches.refused.c_str()), MessageKind::Error);
        return {switchIs(switches.quit, 'T'), 1};
    }
    if (switches.input.empty()) {
        if (!switches.drawing.empty()) selectDrawing(fromLocal(switches.drawing));
        return {};
    }

    QString input = fromLocal(switches.input);
    bool inputExists = QFileInfo(input).isFile();
    // Unlike chooseFile(), this path neither loads the 3D view nor touches the recent drawings and
    // the remembered folder.
    if (inputExists) {
        setCurrentFile(input);
        drawingName_ = QFileInfo(input).fileName();
        showCaption(kProgramTitle);
        cmdConvert_->setEnabled(true);
        makeDefault(cmdConvert_);
        if (switchIs(switches.layers, 'F')) chkTextures_->setChecked(false);
    }

    RunOutcome outcome = RunOutcome::NotRun;
    QString outputFolder = QFileInfo(fromLocal(switches.output)).absolutePath();
    if (!inputExists) {
        // Without a drawing there is nothing to convert, with or without /o: say so and wait.
        showMessage(QStringLiteral("Cannot convert \"%1\": there is no such file.").arg(input), MessageKind::Error);
    } else if (!switches.output.empty() && !QFileInfo(outputFolder).isDir()) {
        // Rather no scene than one written somewhere the user did not name.
        showMessage(missingFolderMessage(QDir::toNativeSeparators(outputFolder)), MessageKind::Error);
    } else if (!switches.output.empty()) {
        // runConversion(true) asks nothing: askOutputPath() answers with outputSwitch_, which
        // therefore has to be set first. The window is shown before the run so that its status can
        // be seen.
        outputSwitch_ = scenePathFor(switches.output);
        show();
        outcome = runConversion(true);
    } else {
        // Without /o the run asks for the scene and the object as usual. click() returns after the
        // handler has finished, so lastOutcome_ already holds the result of this run.
        cmdConvert_->click();
        outcome = lastOutcome_;
    }

    if (!switchIs(switches.quit, 'T')) return {};
    if (outcome != RunOutcome::Completed) return {true, 1};
    showMessage(QStringLiteral("%1 3DFace(s) and %2 3DSolid(s).").arg(state_.faceCount).arg(state_.objectCount),
                MessageKind::Information);
    return {true, 0};
}

void FrmMain::chkBlockOnly_Click() {
    // Runs on every change of the box, by the user or by code. Unticking it ticks all three
    // others; what they were before is not kept.
    bool blockOnly = chkBlockOnly_->isChecked();
    for (QCheckBox* box : {chkTextures_, chkNewTFile_, chkNewBFile_}) {
        box->setChecked(!blockOnly);
        box->setEnabled(!blockOnly);
    }
}

void FrmMain::cmdSelect_Click() {
    if (running_) return;
    // The dialog starts where the last drawing came from, never at the scene just written.
    CdFile request = cdFile_;
    // After a run cdFile_ names the scene, which the open dialog must not propose; the name is
    // then left empty.
    request.fileName = isDrawingName(cdFile_.fileName) ? QFileInfo(cdFile_.fileName).fileName() : QString();
    request.initDir = drawingFolder();
    request.filter = kOpenFilter;
    request.defaultExt = kOpenDefaultExt;
    request.dialogTitle = kOpenTitle;
    std::optional<QString> chosen = dialogs_.showOpen(this, request);
    if (!chosen) return; // a cancel keeps the current file and the window as they were
    cdFile_ = request;
    chooseFile(*chosen);
}

void FrmMain::selectDrawing(const QString& path) {
    if (running_) return;
    // A relative path would go into the recent list and mean another file once the program is
    // started from another folder.
    chooseFile(QFileInfo(path).absoluteFilePath());
}

QString FrmMain::chosenStatus() const {
    // The words of the state file chosen, and which drawing it is; a long name loses its middle.
    return lblFileName_->fontMetrics().elidedText(kFileChosenStatus + QStringLiteral(": ") + drawingName_,
                                                  Qt::ElideMiddle, lblFileName_->contentsRect().width() - 4);
}

void FrmMain::chooseFile(const QString& path) {
    // Comes before the load below: the loader hands the path back with its scene, and the scene is
    // dropped unless cdFile_ still holds the same text. Choosing b.dxf while a.dxf is being read
    // thus shows b.dxf alone.
    setCurrentFile(path);
    drawingName_ = QFileInfo(path).fileName();
    // The caption of the state the window is in stays: "Quorrel" after a completed run.
    showCaption(windowTitle().endsWith(kCompletedCaption) ? kCompletedCaption : kProgramTitle);
    cmdConvert_->setEnabled(true);
    makeDefault(cmdConvert_);
    cmdConvert_->setFocus(); // Enter converts, also after Select was clicked with the mouse
    viewLoader_.load(path, runOptions()); // shown in the 3D view once read
    settings_.setDrawingFolder(QFileInfo(path).absolutePath());
    settings_.addRecentDrawing(path);
    // The path first, so that the user sees which drawing it is; then the usual words.
    if (pathShownFor_.count() > 0) {
        // A long path loses its middle, where the folders least worth seeing are.
        shownPath_ = lblFileName_->fontMetrics().elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle,
                                                             lblFileName_->contentsRect().width() - 4);
        lblFileName_->setText(shownPath_);
        pathTimer_->start(pathShownFor_);
    } else {
        lblFileName_->setText(chosenStatus());
    }
}

// The outcome is kept in a member because formLoad() starts the run through the button and has no
// return value to read.
void FrmMain::cmdConvert_Click() { lastOutcome_ = runConversion(false); }

// Runs one conversion from start to end on this thread and leaves the window ready for the next
// step. On success Convert rests until another drawing is chosen; after a cancel or a failure the
// file, the buttons and the default button are as before. With unattended set, the callbacks
// answer from members and open no dialogs for the path or the name.
RunOutcome FrmMain::runConversion(bool unattended) {
    if (running_ || cdFile_.fileName.isEmpty()) return RunOutcome::NotRun;
    if (preview_ && preview_->rendering()) preview_->cancel(); // its scene is about to be written anew

    // The run must not be started twice nor lose its drawing: the controls rest until it ends,
    // and the options it uses are the ones shown at its start.
    const CdFile fileBefore = cdFile_;
    const QString statusBefore = lblFileName_->text();
    const bool convertEnabledBefore = cmdConvert_->isEnabled();
    QPushButton* defaultBefore = cmdConvert_->isDefault() ? cmdConvert_ : cmdSelect_;
    pathTimer_->stop();
    runOptions_ = runOptions();
    // The view last taken for this drawing goes into the scene; useView() relies on this and
    // remembers its view before it starts a run.
    runOptions_.view = views_.viewFor(fileBefore.fileName);
    fontStandsIn_ = fontMenu_->chosen().isEmpty() && runOptions_.fontFile != kDefaultFontFile;
    running_ = true;
    unattended_ = unattended;
    warnings_.clear();
    // Cleared so that a run failing before the scene's folder is known does not report files from
    // the folder of an earlier run.
    sceneFolderBefore_ = FolderSnapshot();
    // Below zero means that no progress has been reported yet, and flushStatus() then adds no
    // percentage.
    percentRead_ = -1;
    cmdSelect_->setEnabled(false);
    cmdConvert_->setEnabled(false);
    enableOptionBoxes(false);
    updateActions();
    // With an empty time and a count of zero, the first call of breathe() reads the clock and
    // finds the last pause long past, so the first status message is painted without delay.
    lastBreath_ = {};
    breathCalls_ = 0;

    auto restore = [&] {
        cdFile_ = fileBefore;
        cmdSelect_->setEnabled(true);
        cmdConvert_->setEnabled(convertEnabledBefore);
        makeDefault(defaultBefore);
    };

    RunOutcome outcome;
    try {
        RunResult result = vellomar::runConversion(toLocal(fileBefore.fileName), runOptions_, state_, *this);
        // A message still held back belongs to the finished run; left pending, it would appear at
        // the next flush, over the status of a later run.
        statusPending_ = false;
        running_ = false;
        if (result.completed) {
            setCurrentFile(fromLocal(result.outputPath));
            lblFileName_->setText(QString::fromStdString(result.status));
            cmdSelect_->setEnabled(true);
            makeDefault(cmdSelect_);
            cmdConvert_->setEnabled(false);
            showCaption(kCompletedCaption);
            if (fontStandsIn_ && state_.textObjects > 0)
                warnings_.push_back(FontMenu::standInNote({runOptions_.fontFile, true}).toStdString());
            // A block-only run writes no scene, so the preview and the cluster keep the scene
            // converted before it.
            if (!runOptions_.blockFileOnly) lastScene_ = QFileInfo(cdFile_.fileName).absoluteFilePath();
            lastDrawing_ = fileBefore.fileName;
            showInView(lastDrawing_, viewScene_.take());
            // A path given by a switch or by the 3D view is no choice made in the save dialog and
            // does not move its starting folder.
            if (!unattended) settings_.setSceneFolder(QFileInfo(cdFile_.fileName).absolutePath());
            outcome = RunOutcome::Completed;
        } else {
            // The run ended without completing and without an error, as when a dialog was
            // cancelled; the status goes back to what it said before.
            restore();
            lblFileName_->setText(statusBefore);
            outcome = RunOutcome::Cancelled;
        }
    } catch (const std::exception& error) {
        statusPending_ = false;
        running_ = false;
        restore();
        lblFileName_->setText(kFailedStatus);
        QString message = conversionFailureMessage(error, fileBefore.fileName);
        // The snapshot was taken in askOutputPath(), before the run knew where to write, so the
        // difference tells the user which files the failed run left new or changed.
        QString note = writtenFilesNote(sceneFolderBefore_.changedFiles());
        if (!note.isEmpty()) message += QStringLiteral("\n\n") + note;
        showMessage(message, MessageKind::Error);
        outcome = RunOutcome::Failed;
    }
    enableOptionBoxes(true);
    lblFileName_->setToolTip(QDir::toNativeSeparators(cdFile_.fileName));
    updateActions();
    // Called last, with the controls already released, because the message box holds up this
    // function until it is closed. Notes are shown after a cancelled or failed run as well.
    showWarnings();
    // Makes up for a close that closeEvent() refused during the run; running_ is false by now, so
    // this one goes through.
    if (closeRequested_) close();
    return outcome;
}

void FrmMain::renderPreview() {
    if (running_ || lastScene_.isEmpty()) return;
    if (!preview_) preview_ = new PreviewWindow(dialogs_, this);
    preview_->show();
    preview_->raise();
    preview_->render(lastScene_);
}

void FrmMain::renderOnCluster() {
    if (running_ || lastScene_.isEmpty() || clusterThread_) return;
    // The worker thread writes its answer here and the finished handler reads it on the window's
    // thread, after the worker has ended, so no lock is needed. Both hold a share of it, and the
    // scene's path is copied into the worker, so a later run may change lastScene_ freely.
    auto submitted = std::make_shared<ClusterSubmission>();
    clusterThread_ = QThread::create([scene = lastScene_, submitted] { *submitted = submitSceneFrames(scene); });
    connect(clusterThread_, &QThread::finished, this, [this, submitted] {
        clusterThread_->deleteLater();
        clusterThread_ = nullptr;
        updateActions();
        showMessage(submitted->message, submitted->kind);
    });
    updateActions();
    clusterThread_->start();
}

void FrmMain::openOutputFolder() {
    if (lastScene_.isEmpty()) return;
    QString folder = QFileInfo(lastScene_).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        showMessage(QStringLiteral("No file manager could be started to show the folder %1.")
                        .arg(QDir::toNativeSeparators(folder)),
                    MessageKind::Error);
}

void FrmMain::showAbout() { showMessage(kAboutText.arg(QStringLiteral(VELLOMAR_VERSION)), MessageKind::Information); }

void FrmMain::closeEvent(QCloseEvent* event) {
    if (running_) {
        // Closing mid-run would leave half-written files: the window closes once the run is done.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    if (preview_) preview_->close();
    if (view_) view_->close();
    QDialog::closeEvent(event);
}

void FrmMain::keyPressEvent(QKeyEvent* event) {
    // A main window does not close on Escape.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here brings no drop, and the user sees by the pointer that the
    // window will not take it: several files at once, another file type, or a run under way.
    if (!running_ && !droppedDrawing(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
    QString path = droppedDrawing(event->mimeData());
    if (running_ || path.isEmpty()) return;
    event->acceptProposedAction();
    selectDrawing(path);
}

bool FrmMain::breathe() {
    // Records come by the million: the clock is read on every eighth call only.
    if ((++breathCalls_ & 7) != 1) return false;
    auto now = std::chrono::steady_clock::now();
    if (now - lastBreath_ < kBreathInterval) return false;
    lastBreath_ = now;
    return true;
}

void FrmMain::flushStatus() {
    if (!statusPending_) return;
    statusPending_ = false;
    QString text = QString::fromUtf8(pendingStatus_.data(), static_cast<qsizetype>(pendingStatus_.size()));
    if (percentRead_ >= 0) text += QStringLiteral(" %1 %").arg(percentRead_);
    lblFileName_->setText(text);
    // During a run the event loop is not in charge, so the label is painted at once instead of
    // waiting for a paint event.
    lblFileName_->repaint();
}

void FrmMain::showStatus(std::string_view message) {
    // Each message replaces the one before, and those that arrive between two pauses are never
    // painted. The text is copied because it may be painted after this call, when the caller's
    // characters can be gone.
    pendingStatus_.assign(message);
    statusPending_ = true;
    if (!breathe()) return;
    flushStatus();
    // User events are handled here, in the middle of a run: a click, a drop or a close can arrive
    // now, and the checks of running_ turn them away.
    QApplication::processEvents();
}

void FrmMain::processEvents() {
    if (breathe()) QApplication::processEvents();
}

void FrmMain::showProgress(uint64_t bytesRead, uint64_t totalBytes) {
    // Reading 3 000 000 of 4 000 000 bytes gives 75, rounded down and shown with the next status
    // message. An empty total is skipped, as it would divide by zero. The product fits in 64 bits
    // up to about 1.8e17 bytes.
    if (totalBytes > 0) percentRead_ = static_cast<int>(bytesRead * 100 / totalBytes);
}

// Notes are gathered and not shown at once, so that a drawing with many of them does not stop the
// run each time.
void FrmMain::warn(std::string_view message) { warnings_.push_back(personNote(message).toStdString()); }

void FrmMain::showWarnings() {
    if (warnings_.empty()) return;
    QString text = QStringLiteral("The conversion has %1 note(s):\n").arg(warnings_.size());
    // With 15 notes, the first 12 are written out and the last line says "... and 3 more."
    for (size_t i = 0; i < warnings_.size() && i < kWarningsListed; ++i) {
        text += QStringLiteral("\n") + QString::fromUtf8(warnings_[i]);
    }
    if (warnings_.size() > kWarningsListed) {
        text += QStringLiteral("\n... and %1 more.").arg(warnings_.size() - kWarningsListed);
    }
    warnings_.clear();
    showMessage(text, MessageKind::Information);
}

void FrmMain::showMessage(const QString& text, MessageKind kind) { dialogs_.messageBox(this, text, kind); }

std::optional<std::string> FrmMain::askOutputPath(std::string_view proposedName) {
    // The latest status may have been held back by breathe(); it is painted now because no other
    // message comes while the dialog is open.
    flushStatus();
    if (unattended_) {
        setCurrentFile(fromLocal(outputSwitch_));
        sceneFolderBefore_ = FolderSnapshot(QFileInfo(cdFile_.fileName).absolutePath());
        return outputSwitch_;
    }
    CdFile request = cdFile_;
    request.initDir = saveFolder(cdFile_.fileName, settings_.sceneFolder());
    request.fileName = fromLocal(std::string(proposedName));
    request.defaultExt = kSaveDefaultExt;
    request.dialogTitle = kSaveTitle;
    request.filter = kSaveFilter;
    // A folder that cannot take the scene brings the dialog back with the same folder and name,
    // until a usable one is chosen or the user cancels. Returning nothing tells the run that it
    // was cancelled.
    for (;;) {
        std::optional<QString> chosen = dialogs_.showSave(this, request);
        if (!chosen || chosen->isEmpty()) return std::nullopt;
        // A folder that cannot take the scene is refused before anything else is asked.
        QString folder = QFileInfo(*chosen).absolutePath();
        QString problem = unwritableFolderMessage(folder);
        if (problem.isEmpty()) {
            cdFile_ = request;
            // The path returned to the run is read back from cdFile_, so the file written and the
            // file the window names are the same.
            setCurrentFile(fromLocal(scenePathFor(toLocal(*chosen))));
            sceneFolderBefore_ = FolderSnapshot(folder);
            return toLocal(cdFile_.fileName);
        }
        showMessage(problem, MessageKind::Error);
        request.initDir = folder;
        request.fileName = QFileInfo(*chosen).fileName();
    }
}

std::string FrmMain::askObjectName(std::string_view defaultName) {
    flushStatus();
    // The name is remembered on both paths so that useView() can convert again under it.
    // unattendedName_ is filled only for such a repeat; a run from the command line finds it empty
    // and takes the fixed name.
    if (unattended_) return lastObjectName_ = unattendedName_.empty() ? kUnattendedObjectName : unattendedName_;
    // Any name is taken, as on the command line: one that POV-Ray cannot take as it stands is
    // declared by the rule of every name in the scene, and the run says under which identifier.
    std::optional<QString> typed =
        dialogs_.inputBox(this, kObjectNamePrompt, proposedObjectName(fromLocal(std::string(defaultName))));
    // A cancel gives the run an empty name and leaves the remembered one as it was.
    if (!typed) return {};
    return lastObjectName_ = typed->toStdString();
}

void FrmMain::show3dView() {
    if (!view_) {
        view_ = new ViewWindow(this);
        connect(view_, &ViewWindow::useViewRequested, this, [this](const ViewRequest& view) { useView(view); });
        connect(view_, &ViewWindow::renderRequested, this, [this](const ViewRequest& view) {
            // The picture is rendered only after the scene has been written anew with this view;
            // otherwise it would show the old camera.
            if (useView(view)) renderPreview();
        });
    }
    view_->show();
    view_->raise();
}

void FrmMain::showInView(const QString& drawing, ViewScene scene) {
    // The view opens beside the window, which keeps its keys (Enter there still converts).
    const bool active = isActiveWindow();
    // Creates the view window on first use, so it must come before showScene() below.
    show3dView();
    if (active) activateWindow();
    viewedDrawing_ = drawing;
    view_->showScene(std::move(scene), views_.viewFor(drawing));
}

// Remembers the view for the drawing shown and, if that drawing is the one converted last, writes
// its scene again with it. The run is unattended and reuses the drawing, the scene path and the
// object name of the last one, so no dialog appears. True means that the scene now holds the view.
bool FrmMain::useView(const ViewRequest& view) {
    if (running_ || viewedDrawing_.isEmpty()) return false;
    views_.remember(viewedDrawing_, view);
    // Not converted yet: its conversion will use the view.
    if (viewedDrawing_ != lastDrawing_ || lastScene_.isEmpty()) return false;
    cdFile_.fileName = lastDrawing_;
    outputSwitch_ = toLocal(lastScene_);
    unattendedName_ = lastObjectName_;
    const RunOutcome outcome = runConversion(true);
    // Cleared so that the name does not carry over into another unattended run.
    unattendedName_.clear();
    return outcome == RunOutcome::Completed;
}

} // namespace vellomar::gui
