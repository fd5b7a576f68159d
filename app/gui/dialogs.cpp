#include "dialogs.h"

#include "captions.h"
#include "window_font.h"
#include "window_geometry.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QEvent>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace vellomar::gui {
namespace {

// Dialogs are windows of their own, which take no font from the window that opens them.
void useWindowFont(QWidget& dialog, QWidget* parent) { dialog.setFont(parent ? parent->font() : windowFont()); }

// At a large scale a dialog's own size can be more than the screen has (a file dialog at scale 2
// on 1280 x 800, which is 640 x 400), and one centred on a window near the screen's edge runs off
// it: when it is shown, it is made to fit and moved onto the screen.
class OnScreen : public QObject {
public:
    OnScreen(QDialog& dialog, QWidget* parent) : QObject(&dialog), dialog_(dialog), window_(parent ? parent->window() : nullptr) {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &dialog_ || event->type() != QEvent::Show) return false;
        fit();
        // A message box sets its size as it is shown, after this: it is placed again then.
        QMetaObject::invokeMethod(this, &OnScreen::fit, Qt::QueuedConnection);
        return false;
    }

private:
    void fit() {
        QScreen* screen = window_ && window_->screen() ? window_->screen() : dialog_.screen();
        if (!screen) return;
        QRect available = screen->availableGeometry();
        bool placedWindow = window_ && window_->isVisible();
        QRect around = placedWindow ? window_->frameGeometry() : available;
        // What the window manager adds around a window, as it does around the one that opens it.
        QSize frame = placedWindow ? window_->frameGeometry().size() - window_->geometry().size() : QSize(0, 0);
        constexpr int kMargin = 8;
        QRect placed = placeDialog(dialog_.size(), dialog_.minimumSizeHint(), around, available, frame, kMargin);
        dialog_.resize(placed.size());
        // A dialog that keeps its own size (a message box) is placed as it is.
        dialog_.move(placeDialog(dialog_.size(), dialog_.size(), around, available, frame, kMargin).topLeft());
    }

    QDialog& dialog_;
    QWidget* window_;
};

std::optional<QString> showFileDialog(QWidget* parent, const CdFile& file, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, file.dialogTitle, file.initDir, file.filter);
    useWindowFont(dialog, parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(file.defaultExt);
    if (!file.fileName.isEmpty()) dialog.selectFile(file.fileName);
    new OnScreen(dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtDialogs::showOpen(QWidget* parent, const CdFile& file) {
    return showFileDialog(parent, file, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::showSave(QWidget* parent, const CdFile& file) {
    return showFileDialog(parent, file, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& prompt, const QString& defaultAnswer) {
    QInputDialog dialog(parent);
    useWindowFont(dialog, parent);
    dialog.setWindowTitle(kProgramTitle);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultAnswer);
    new OnScreen(dialog, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

void QtDialogs::messageBox(QWidget* parent, const QString& text, MessageKind kind) {
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, kProgramTitle,
                    text, QMessageBox::Ok, parent);
    useWindowFont(box, parent);
    new OnScreen(box, parent);
    if (autoClose_) {
        std::FILE* stream = kind == MessageKind::Error ? stderr : stdout;
        std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stream);
        QTimer::singleShot(0, &box, &QMessageBox::accept);
    }
    box.exec();
}

} // namespace vellomar::gui
