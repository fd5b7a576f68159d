#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vellomar::gui {

// The window's common file dialog: its file name is the program's current file (the chosen
// drawing before a run, the scene file after one); the other fields set up the next dialog.
struct CdFile {
    QString fileName;
    QString filter;      // Qt form: "DXF files (*.dxf)"
    QString defaultExt;  // without the dot
    QString dialogTitle;
    QString initDir;     // folder the dialog starts in; empty for the current folder
};

enum class MessageKind { Information, Error };

// The modal dialogs of the window, behind one interface so that tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The file chosen in an open or save dialog set up from `file`; nullopt when cancelled.
    virtual std::optional<QString> showOpen(QWidget* parent, const CdFile& file) = 0;
    virtual std::optional<QString> showSave(QWidget* parent, const CdFile& file) = 0;
    // A modal input box with the program's title; nullopt when cancelled.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& defaultAnswer) = 0;
    // A modal message box with an OK button and the program's title.
    virtual void messageBox(QWidget* parent, const QString& text, MessageKind kind) = 0;
};

// The real dialogs. With autoCloseMessages, every message box closes by itself at once and its
// text goes to standard output (errors to standard error), so that scripts can time and read an
// unattended run.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(bool autoCloseMessages = false) : autoClose_(autoCloseMessages) {}

    std::optional<QString> showOpen(QWidget* parent, const CdFile& file) override;
    std::optional<QString> showSave(QWidget* parent, const CdFile& file) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& defaultAnswer) override;
    void messageBox(QWidget* parent, const QString& text, MessageKind kind) override;

private:
    bool autoClose_;
};

} // namespace vellomar::gui
