#include "frm_main.h"

#include "captions.h"
#include "command_line.h"
#include "object_name.h"

#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "foundation/paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <exception>

namespace vellomar::gui {
namespace {

// Disables check boxes for as long as it lives and gives each its enabled state back.
class CheckBoxesAtRest {
public:
    explicit CheckBoxesAtRest(std::initializer_list<QCheckBox*> boxes) {
        for (QCheckBox* box : boxes) {
            boxes_.push_back({box, box->isEnabled()});
            box->setEnabled(false);
        }
    }
    ~CheckBoxesAtRest() {
        for (auto [box, enabled] : boxes_) box->setEnabled(enabled);
    }
    CheckBoxesAtRest(const CheckBoxesAtRest&) = delete;
    CheckBoxesAtRest& operator=(const CheckBoxesAtRest&) = delete;

private:
    std::vector<std::pair<QCheckBox*, bool>> boxes_;
};

// The status line takes every message, but repaints and lets events through at most this often:
// a record takes microseconds, a repaint a good part of a millisecond.
constexpr auto kBreathInterval = std::chrono::milliseconds(40);

// Warnings listed one by one in the message after a run; the rest are counted.
constexpr size_t kWarningsListed = 12;

struct TwipRect {
    int left, top, width, height;
};

// Client area and controls, in twips.
constexpr int kClientWidth = 2775;
constexpr int kClientHeight = 1695;
constexpr TwipRect kTexturesRect{0, 0, 2295, 255};
constexpr TwipRect kNewTFileRect{0, 240, 2295, 255};
constexpr TwipRect kNewBFileRect{0, 480, 2295, 255};
constexpr TwipRect kBlockOnlyRect{0, 720, 2295, 255};
constexpr TwipRect kSelectRect{0, 1020, 1335, 375};
constexpr TwipRect kConvertRect{1440, 1020, 1335, 375};
constexpr TwipRect kStatusRect{0, 1440, 2775, 255};

QString fromLocal(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string toLocal(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Every output name is the scene path less its last four characters, so the scene file keeps the
// ".pov" the dialog and the switch could leave out or replace.
QString scenePath(QString path) {
    if (!path.endsWith(QStringLiteral(".pov"), Qt::CaseInsensitive)) path += QStringLiteral(".pov");
    return path;
}

QString invalidNameMessage(const QString& name) {
    if (isPovReservedWord(name.toStdString())) {
        return QStringLiteral("\"%1\" is a word of POV-Ray's own language. Please choose another name.").arg(name);
    }
    return QStringLiteral("\"%1\" cannot name a POV-Ray object. A name begins with a letter or \"_\" and goes on "
                          "with letters, digits and \"_\" only.")
        .arg(name);
}

} // namespace

int twipsToPixels(int twips, double dotsPerInch) {
    return static_cast<int>(std::lround(twips * dotsPerInch / 1440.0));
}

FrmMain::FrmMain(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      dialogs_(dialogs), chkTextures_(new QCheckBox(kTexturesCaption, this)),
      chkNewTFile_(new QCheckBox(kNewTextureFileCaption, this)),
      chkNewBFile_(new QCheckBox(kNewBlockFilesCaption, this)),
      chkBlockOnly_(new QCheckBox(kBlockOnlyCaption, this)), cmdSelect_(new QPushButton(kSelectCaption, this)),
      cmdConvert_(new QPushButton(kConvertCaption, this)), lblFileName_(new QLabel(kOpenedStatus, this)) {
    setObjectName(QStringLiteral("frmMain"));
    chkTextures_->setObjectName(QStringLiteral("chkTextures"));
    chkNewTFile_->setObjectName(QStringLiteral("chkNewTFile"));
    chkNewBFile_->setObjectName(QStringLiteral("chkNewBFile"));
    chkBlockOnly_->setObjectName(QStringLiteral("chkBlockOnly"));
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdConvert_->setObjectName(QStringLiteral("cmdConvert"));
    lblFileName_->setObjectName(QStringLiteral("lblFileName"));
    setWindowTitle(kProgramTitle);
    // The controls are laid out in twips for a small sans-serif face of 8 points.
    QFont face = font();
    face.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    face.setPointSize(8);
    setFont(face);

    chkTextures_->setChecked(true);
    chkNewTFile_->setChecked(true);
    chkNewBFile_->setChecked(true);
    chkBlockOnly_->setChecked(false);
    cmdConvert_->setEnabled(false);
    makeDefault(cmdSelect_);
    lblFileName_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblFileName_->setLineWidth(1);
    placeControls();

    connect(chkBlockOnly_, &QCheckBox::toggled, this, &FrmMain::chkBlockOnly_Click);
    connect(cmdSelect_, &QPushButton::clicked, this, &FrmMain::cmdSelect_Click);
    connect(cmdConvert_, &QPushButton::clicked, this, &FrmMain::cmdConvert_Click);
    pendingStatus_.reserve(256);
}

FrmMain::~FrmMain() = default;

void FrmMain::placeControls() {
    QScreen* display = screen();
    double dpiX = display ? display->logicalDotsPerInchX() : 96.0;
    double dpiY = display ? display->logicalDotsPerInchY() : 96.0;
    auto place = [&](QWidget* control, const TwipRect& rect) {
        control->setGeometry(twipsToPixels(rect.left, dpiX), twipsToPixels(rect.top, dpiY),
                             twipsToPixels(rect.width, dpiX), twipsToPixels(rect.height, dpiY));
    };
    place(chkTextures_, kTexturesRect);
    place(chkNewTFile_, kNewTFileRect);
    place(chkNewBFile_, kNewBFileRect);
    place(chkBlockOnly_, kBlockOnlyRect);
    place(cmdSelect_, kSelectRect);
    place(cmdConvert_, kConvertRect);
    place(lblFileName_, kStatusRect);
    setFixedSize(twipsToPixels(kClientWidth, dpiX), twipsToPixels(kClientHeight, dpiY));
}

void FrmMain::makeDefault(QPushButton* button) {
    for (QPushButton* other : {cmdSelect_, cmdConvert_}) other->setDefault(other == button);
}

LoadResult FrmMain::formLoad(const std::vector<std::string>& arguments) {
    state_.readPathMacro = buildReadPathMacro();
    Switches switches = readSwitches(arguments);
    if (switches.input.empty()) return {};

    QString input = fromLocal(switches.input);
    bool inputExists = QFileInfo(input).isFile();
    if (inputExists) {
        cdFile_.fileName = input;
        cmdConvert_->setEnabled(true);
        makeDefault(cmdConvert_);
        if (switches.layers == "F") chkTextures_->setChecked(false);
    }

    RunOutcome outcome = RunOutcome::NotRun;
    if (!inputExists) {
        // Without a drawing there is nothing to convert, with or without /o: say so and wait.
        showMessage(QStringLiteral("Cannot convert \"%1\": there is no such file.").arg(input), MessageKind::Error);
    } else if (!switches.output.empty()) {
        outputSwitch_ = toLocal(scenePath(fromLocal(switches.output)));
        show();
        outcome = runConversion(true);
    } else {
        cmdConvert_->click();
        outcome = lastOutcome_;
    }

    if (switches.quit != "T") return {};
    if (outcome != RunOutcome::Completed) return {true, 1};
    showMessage(QStringLiteral("%1 3DFace(s) and %2 3DSolid(s).").arg(state_.faceCount).arg(state_.objectCount),
                MessageKind::Information);
    return {true, 0};
}

void FrmMain::chkBlockOnly_Click() {
    bool blockOnly = chkBlockOnly_->isChecked();
    for (QCheckBox* box : {chkTextures_, chkNewTFile_, chkNewBFile_}) {
        box->setChecked(!blockOnly);
        box->setEnabled(!blockOnly);
    }
}

void FrmMain::cmdSelect_Click() {
    if (running_) return;
    CdFile request = cdFile_;
    request.filter = kOpenFilter;
    request.defaultExt = kOpenDefaultExt;
    request.dialogTitle = kOpenTitle;
    std::optional<QString> chosen = dialogs_.showOpen(this, request);
    if (!chosen) return; // a cancel keeps the current file and the window as they were
    cdFile_ = request;
    cdFile_.fileName = *chosen;
    cmdConvert_->setEnabled(true);
    makeDefault(cmdConvert_);
    lblFileName_->setText(kFileChosenStatus);
}

void FrmMain::cmdConvert_Click() { lastOutcome_ = runConversion(false); }

RunOutcome FrmMain::runConversion(bool unattended) {
    if (running_ || cdFile_.fileName.isEmpty()) return RunOutcome::NotRun;

    // The run must not be started twice nor lose its drawing: the buttons rest until it ends.
    const CdFile fileBefore = cdFile_;
    const QString statusBefore = lblFileName_->text();
    const bool convertEnabledBefore = cmdConvert_->isEnabled();
    QPushButton* defaultBefore = cmdConvert_->isDefault() ? cmdConvert_ : cmdSelect_;
    running_ = true;
    unattended_ = unattended;
    // The settings are taken now; the boxes rest until the run ends, so that they show what is used.
    const ConversionOptions options = runOptions();
    CheckBoxesAtRest boxes({chkTextures_, chkNewTFile_, chkNewBFile_, chkBlockOnly_});
    warnings_.clear();
    cmdSelect_->setEnabled(false);
    cmdConvert_->setEnabled(false);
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
        RunResult result = vellomar::runConversion(toLocal(fileBefore.fileName), options, state_, *this);
        flushStatus();
        running_ = false;
        if (result.completed) {
            cdFile_.fileName = fromLocal(result.outputPath);
            cmdSelect_->setEnabled(true);
            makeDefault(cmdSelect_);
            cmdConvert_->setEnabled(false);
            setWindowTitle(kCompletedCaption);
            outcome = RunOutcome::Completed;
        } else {
            restore();
            lblFileName_->setText(statusBefore);
            outcome = RunOutcome::Cancelled;
        }
    } catch (const std::exception& error) {
        statusPending_ = false;
        running_ = false;
        restore();
        lblFileName_->setText(kFailedStatus);
        showMessage(QStringLiteral("The conversion of \"%1\" stopped: %2\n\nFiles written before the error stay as "
                                   "they are.")
                        .arg(fileBefore.fileName, QString::fromLocal8Bit(error.what())),
                    MessageKind::Error);
        outcome = RunOutcome::Failed;
    }
    showWarnings();
    if (closeRequested_) close();
    return outcome;
}

void FrmMain::closeEvent(QCloseEvent* event) {
    if (running_) {
        // Closing mid-run would leave half-written files: the window closes once the run is done.
        closeRequested_ = true;
        event->ignore();
        return;
    }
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
    lblFileName_->setText(QString::fromUtf8(pendingStatus_.data(), static_cast<qsizetype>(pendingStatus_.size())));
    lblFileName_->repaint();
}

void FrmMain::showStatus(std::string_view message) {
    pendingStatus_.assign(message);
    statusPending_ = true;
    if (!breathe()) return;
    flushStatus();
    QApplication::processEvents();
}

void FrmMain::processEvents() {
    if (breathe()) QApplication::processEvents();
}

void FrmMain::warn(std::string_view message) { warnings_.emplace_back(message); }

void FrmMain::showWarnings() {
    if (warnings_.empty()) return;
    QString text = QStringLiteral("The conversion has %1 note(s):\n").arg(warnings_.size());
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

ConversionOptions FrmMain::runOptions() const {
    ConversionOptions options;
    options.layerTextures = chkTextures_->isChecked();
    options.newTextureFile = chkNewTFile_->isChecked();
    options.newBlockFiles = chkNewBFile_->isChecked();
    options.blockFileOnly = chkBlockOnly_->isChecked();
    return options;
}

std::optional<std::string> FrmMain::askOutputPath(std::string_view proposedName) {
    flushStatus();
    if (unattended_) {
        cdFile_.fileName = fromLocal(outputSwitch_);
        return outputSwitch_;
    }
    CdFile request = cdFile_;
    request.initDir = QFileInfo(cdFile_.fileName).absolutePath();
    request.fileName = fromLocal(std::string(proposedName));
    request.defaultExt = kSaveDefaultExt;
    request.dialogTitle = kSaveTitle;
    request.filter = kSaveFilter;
    std::optional<QString> chosen = dialogs_.showSave(this, request);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    cdFile_ = request;
    cdFile_.fileName = scenePath(*chosen);
    return toLocal(cdFile_.fileName);
}

std::string FrmMain::askObjectName(std::string_view defaultName) {
    flushStatus();
    if (unattended_) return kUnattendedObjectName;
    QString answer = fromLocal(std::string(defaultName));
    for (;;) {
        std::optional<QString> typed = dialogs_.inputBox(this, kObjectNamePrompt, answer);
        if (!typed || typed->isEmpty()) return {};
        if (isValidPovIdentifier(typed->toStdString())) return typed->toStdString();
        showMessage(invalidNameMessage(*typed), MessageKind::Error);
        answer = *typed;
    }
}

} // namespace vellomar::gui
