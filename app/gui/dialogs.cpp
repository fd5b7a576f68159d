#include "dialogs.h"

#include "captions.h"
#include "window_font.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace vellomar::gui {
namespace {

// Dialogs are windows of their own, which take no font from the window that opens them.
void useWindowFont(QWidget& dialog, QWidget* parent) { dialog.setFont(parent ? parent->font() : windowFont()); }

std::optional<QString> showFileDialog(QWidget* parent, const CdFile& file, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, file.dialogTitle, file.initDir, file.filter);
    useWindowFont(dialog, parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(file.defaultExt);
    if (!file.fileName.isEmpty()) dialog.selectFile(file.fileName);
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
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

void QtDialogs::messageBox(QWidget* parent, const QString& text, MessageKind kind) {
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, kProgramTitle,
                    text, QMessageBox::Ok, parent);
    useWindowFont(box, parent);
    if (autoClose_) {
        std::FILE* stream = kind == MessageKind::Error ? stderr : stdout;
        std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stream);
        QTimer::singleShot(0, &box, &QMessageBox::accept);
    }
    box.exec();
}

} // namespace vellomar::gui
