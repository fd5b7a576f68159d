/*
 * Renders a scene on a worker thread and shows the resulting picture scaled to the window.
 * render() stops and joins the previous worker, resets the state and starts a new one; the worker
 * posts its progress and its end back as queued calls, so showProgress() and finish() run in the
 * window's thread, where the widgets may be touched. The atomic cancelRequested_ is the one field
 * both threads use; everything else the worker needs is copied for it beforehand. Each render has
 * a number in generation_, and posted calls that carry an older number are dropped.
 */
#include "preview_window.h"

#include "captions.h"
#include "local_path.h"
#include "person_messages.h"
#include "window_font.h"
#include "window_settings.h"

#include "render/povray_render.h"
#include "render/render_error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>

namespace vellomar::gui {
namespace {

// Hands POV-Ray's progress to the window's thread, only when the percentage or the phase changes.
class PostingObserver : public render::RenderObserver {
public:
    // The flag is held by reference, so its owner has to outlive the render; the window sees to
    // that by joining the worker in its destructor.
    PostingObserver(std::atomic<bool>& cancel, std::function<void(int, QString)> post)
        : cancel_(cancel), post_(std::move(post)) {}

    // The percentage is cut, not rounded: 0.571 and 0.579 both give 57, and the second is not
    // posted while the phase stays the same. This keeps the window's event queue short.
    void renderProgress(double fraction, std::string_view phase) override {
        int percent = static_cast<int>(fraction * 100);
        QString text = QString::fromUtf8(phase.data(), static_cast<qsizetype>(phase.size()));
        if (percent == percent_ && text == phase_) return;
        percent_ = percent;
        phase_ = text;
        post_(percent, text);
    }
    bool cancelRequested() override { return cancel_; }

private:
    std::atomic<bool>& cancel_;
    std::function<void(int, QString)> post_;
    // Differs from 0, so that a first report of 0 percent with an empty phase is posted too.
    int percent_ = -1;
    QString phase_;
};

// The sizes the size box offers: the usual ones of 4:3 and 16:9 pictures.
const QSize kPictureSizes[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 720}, {1920, 1080}};

QString sizeText(const QSize& size) { return QStringLiteral("%1 \u00d7 %2").arg(size.width()).arg(size.height()); }

} // namespace

PreviewWindow::PreviewWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), picture_(new QLabel(this)), status_(new QLabel(this)),
      progress_(new QProgressBar(this)), cancel_(new QPushButton(kCancelCaption, this)), size_(new QComboBox(this)),
      again_(new QPushButton(kRenderAgainCaption, this)), save_(new QPushButton(kSavePictureCaption, this)) {
    setObjectName(QStringLiteral("frmPreview"));
    picture_->setObjectName(QStringLiteral("picture"));
    status_->setObjectName(QStringLiteral("previewStatus"));
    progress_->setObjectName(QStringLiteral("previewProgress"));
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    save_->setObjectName(QStringLiteral("cmdSave"));
    size_->setObjectName(QStringLiteral("cboSize"));
    again_->setObjectName(QStringLiteral("cmdRenderAgain"));
    setWindowTitle(kPreviewTitle);
    setFont(windowFont());

    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(160, 120);
    // A label otherwise asks for the size of its pixmap, and the window could not be made smaller
    // than the picture it shows.
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    status_->setWordWrap(true);
    // Lets the person copy an error text out of the window.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progress_->setRange(0, 100);
    save_->setEnabled(false);
    again_->setEnabled(false);
    // Without a remembered size the defaults of RenderSettings stay.
    if (std::optional<QSize> remembered = WindowSettings().previewSize()) {
        settings_.width = remembered->width();
        settings_.height = remembered->height();
    }
    for (const QSize& size : kPictureSizes) size_->addItem(sizeText(size), size);
    // A remembered size outside the list, say 500 by 400, gets an entry of its own; the next line
    // would otherwise find -1 and leave the box blank.
    if (size_->findData(pictureSize()) < 0) size_->addItem(sizeText(pictureSize()), pictureSize());
    size_->setCurrentIndex(size_->findData(pictureSize()));
    auto* sizeLabel = new QLabel(kSizeCaption, this);
    sizeLabel->setBuddy(size_);
    sizeLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(cancel_);
    buttons->addStretch(); // where the progress was, once the picture is there
    buttons->addWidget(sizeLabel);
    buttons->addWidget(size_);
    buttons->addWidget(again_);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    resize(424, 380); // half of 800 x 600, with the controls below

    connect(cancel_, &QPushButton::clicked, this, &PreviewWindow::cancel);
    connect(save_, &QPushButton::clicked, this, &PreviewWindow::savePicture);
    connect(again_, &QPushButton::clicked, this, &PreviewWindow::renderAgain);
    // activated comes only from a choice by the person, so the setCurrentIndex() calls in the code
    // do not start a render.
    connect(size_, &QComboBox::activated, this, [this](int index) { choosePictureSize(size_->itemData(index).toSize()); });
    // The keys that close a window of its own; a render still running is cancelled.
    for (QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

// The flag goes first, or the join would wait for the whole render. The join cannot be left out:
// destroying a std::thread that is still joinable ends the program, and the worker uses this
// object until its last line.
PreviewWindow::~PreviewWindow() {
    cancelRequested_ = true;
    joinWorker();
}

// Blocks the window's thread until the worker is through. A thread never started or already joined
// is passed over, so this may be called at any time.
void PreviewWindow::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

QString PreviewWindow::statusText() const { return status_->text(); }

QSize PreviewWindow::pictureSize() const { return QSize(settings_.width, settings_.height); }

// The box is set here too, for calls that do not come from it. A size it does not list is still
// used, remembered and rendered; the present size changes nothing and starts no render.
void PreviewWindow::choosePictureSize(const QSize& size) {
    int index = size_->findData(size);
    if (index >= 0) size_->setCurrentIndex(index);
    if (size == pictureSize()) return;
    settings_.width = size.width();
    settings_.height = size.height();
    WindowSettings().setPreviewSize(size);
    if (!scene_.isEmpty()) render(scene_);
}

void PreviewWindow::renderAgain() {
    if (!scene_.isEmpty()) render(scene_);
}

// To be called after each change of rendering_, cancelRequested_, scene_ or pixmap_, as the
// buttons follow from these alone. Cancel goes grey once pressed, while the render is still
// winding down.
void PreviewWindow::updateButtons() {
    cancel_->setEnabled(rendering_ && !cancelRequested_);
    again_->setEnabled(!rendering_ && !scene_.isEmpty());
    save_->setEnabled(!rendering_ && !pixmap_.isNull());
}

void PreviewWindow::render(const QString& scene) {
    // A render still running stops first: its worker is told to cancel and waited for.
    cancelRequested_ = true;
    // Assigning a new thread to one still joinable would end the program.
    joinWorker();
    // The parameter may be scene_ itself, as in renderAgain(), so scene_ must not be cleared
    // before this.
    scene_ = scene;
    // Lowered only after the join; sooner, the old worker could miss the request and render to its
    // end.
    cancelRequested_ = false;
    rendering_ = true;
    // With no pixmap Save stays off, and a resize during the render does not bring the old picture
    // back.
    pixmap_ = QPixmap();
    picture_->clear();
    updateButtons();
    progress_->setVisible(true);
    progress_->setValue(0);
    status_->setText(QStringLiteral("Rendering %1 ...").arg(QFileInfo(scene).fileName()));

    // The path and the settings are copied for the worker, so a later change in the window cannot
    // reach a render under way.
    std::string scenePath = toLocal(scene);
    render::RenderSettings settings = settings_;
    // What an earlier render still posts arrives after this one began: it is told apart by its number.
    unsigned generation = ++generation_;
    worker_ = std::thread([this, scenePath, settings, generation] {
        PostingObserver observer(cancelRequested_, [this, generation](int percent, QString phase) {
            // Posted, not called: the number is compared in the window's thread, the same one that
            // raises it, so generation_ needs no lock.
            QMetaObject::invokeMethod(
                this, [this, generation, percent, phase] { if (generation == generation_) showProgress(percent, phase); },
                Qt::QueuedConnection);
        });
        QString picture, problem;
        bool cancelled = false;
        // An exception that left the thread's function would end the program; its text travels to
        // finish() instead.
        try {
            render::RenderResult result = render::renderPicture({scenePath, "", settings}, observer);
            cancelled = result.cancelled;
            if (!result.pictures.empty()) picture = fromLocal(result.pictures.front());
        } catch (const std::exception& error) {
            problem = QString::fromLocal8Bit(error.what());
        }
        // Success, cancelling and a caught error all come through here, so finish() gets its call
        // in each case.
        QMetaObject::invokeMethod(
            this,
            [this, generation, picture, problem, cancelled] {
                if (generation == generation_) finish(picture, problem, cancelled);
            },
            Qt::QueuedConnection);
    });
}

// Only asks. rendering_ stays true until the worker has noticed and finish() has run.
void PreviewWindow::cancel() {
    if (!rendering_) return;
    cancelRequested_ = true;
    updateButtons();
}

void PreviewWindow::showProgress(int percent, const QString& phase) {
    // A report that comes after the end must not overwrite the final status.
    if (!rendering_) return;
    progress_->setValue(percent);
    status_->setText(QStringLiteral("%1 %2: %3 %").arg(phase.isEmpty() ? QStringLiteral("Rendering") : phase,
                                                        QFileInfo(scene_).fileName()).arg(percent));
}

// Posting this call was the worker's last act, so the join is short. What is shown goes by what
// the render reports, not by whether Cancel was pressed. After a cancelled or failed render
// pixmap_ is still null from render(), which keeps Save off.
void PreviewWindow::finish(const QString& picture, const QString& problem, bool cancelled) {
    joinWorker();
    rendering_ = false;
    progress_->setVisible(false);
    if (cancelled) {
        status_->setText(QStringLiteral("Rendering cancelled."));
    } else if (!problem.isEmpty()) {
        status_->setText(problem);
    } else {
        picturePath_ = picture;
        pixmap_.load(picture);
        status_->setText(QStringLiteral("%1 (%2 x %3)")
                             .arg(QFileInfo(picture).fileName())
                             .arg(pixmap_.width())
                             .arg(pixmap_.height()));
        showScaled();
    }
    updateButtons();
    // Comes last, so that a listener finds rendering() false and the status, picture and buttons
    // up to date.
    emit renderEnded();
}

// Scales from the full picture each time, so repeated resizing does not blur it. An 800 x 600
// picture in a label of 400 x 380 becomes 400 x 300.
void PreviewWindow::showScaled() {
    if (pixmap_.isNull()) return;
    picture_->setPixmap(pixmap_.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showScaled();
}

// Does not wait for the worker: closing stays quick, and the render's end is still handled later
// while the window object lives.
void PreviewWindow::closeEvent(QCloseEvent* event) {
    cancel();
    QWidget::closeEvent(event);
}

// Asks again after each problem until the picture is saved, the person gives up, or the chosen
// file is the rendered picture itself.
void PreviewWindow::savePicture() {
    if (pixmap_.isNull()) return;
    CdFile request;
    request.fileName = QFileInfo(picturePath_).fileName();
    request.initDir = QFileInfo(picturePath_).absolutePath();
    request.filter = kPictureFilter;
    request.defaultExt = QStringLiteral("png");
    request.dialogTitle = kSavePictureTitle;
    for (;;) {
        std::optional<QString> chosen = dialogs_.showSave(this, request);
        if (!chosen || chosen->isEmpty()) return;
        QString folder = QFileInfo(*chosen).absolutePath();
        QString problem = unwritableFolderMessage(folder, QStringLiteral("the picture"));
        if (problem.isEmpty()) {
            QString target = *chosen;
            // The file is copied byte for byte and stays a PNG, so another ending is kept but
            // added to: plan.jpg becomes plan.jpg.png.
            if (!target.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) target += QStringLiteral(".png");
            if (QFileInfo(target).absoluteFilePath() == QFileInfo(picturePath_).absoluteFilePath()) return;
            // A copy that fails half-way leaves an earlier file of that name as it was.
            QString partial = target + QStringLiteral(".part");
            // QFile::copy() does not overwrite, so a .part file left from before would make each
            // new try fail.
            QFile::remove(partial);
            // The steps run in this order, each only if the one before succeeded: the earlier file
            // is removed only once the copy is complete, and it has to go because QFile::rename()
            // does not overwrite either.
            if (QFile::copy(picturePath_, partial) && (!QFile::exists(target) || QFile::remove(target)) &&
                QFile::rename(partial, target)) {
                status_->setText(QStringLiteral("Saved as %1").arg(QDir::toNativeSeparators(target)));
                return;
            }
            QFile::remove(partial);
            problem = QStringLiteral("The picture could not be saved as %1.").arg(QDir::toNativeSeparators(target));
        }
        dialogs_.messageBox(this, problem, MessageKind::Error);
        // The dialog opens again on the person's own choice instead of the first proposal.
        request.fileName = *chosen;
    }
}

} // namespace vellomar::gui
