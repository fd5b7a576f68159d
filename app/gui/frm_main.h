#pragma once

#include "dialogs.h"

#include "foundation/conversion_options.h"
#include "run/conversion_state.h"
#include "run/host.h"

#include <QDialog>

#include <chrono>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vellomar::gui {

// Twips (1440 to the inch) in pixels at the given logical dots per inch.
int twipsToPixels(int twips, double dotsPerInch);

// How a conversion started from the window ended.
enum class RunOutcome {
    NotRun,    // no drawing to convert
    Cancelled, // the user cancelled the save dialog or the name prompt: nothing changed
    Failed,    // an error stopped it; the user has been told
    Completed,
};

// What the load handler leaves for the program: go on with the window, or end with a status.
struct LoadResult {
    bool endProgram = false;
    int exitStatus = 0;
};

// The program's one window: four option boxes, a button to choose the drawing, one to convert
// it, and the status line. It is the front end of the conversion run.
class FrmMain : public QDialog, public Host {
    Q_OBJECT

public:
    explicit FrmMain(Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Reads the program's arguments (without its own name): the macro text, then the switches.
    LoadResult formLoad(const std::vector<std::string>& arguments);

    // Converts the current file; the unattended run takes the scene path of /o and no prompts.
    RunOutcome runConversion(bool unattended);
    // The settings of a run, as the check boxes show them when it starts.
    ConversionOptions runOptions() const;

    const CdFile& cdFile() const { return cdFile_; }
    const ConversionState& conversionState() const { return state_; }
    bool runInProgress() const { return running_; }

    // Host
    void showStatus(std::string_view message) override;
    void processEvents() override;
    void warn(std::string_view message) override;
    std::optional<std::string> askOutputPath(std::string_view proposedName) override;
    std::string askObjectName(std::string_view defaultName) override;

public slots:
    void chkBlockOnly_Click();
    void cmdSelect_Click();
    void cmdConvert_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeControls();
    void makeDefault(QPushButton* button);
    bool breathe(); // true when the window may repaint now
    void flushStatus();
    void showWarnings();
    void showMessage(const QString& text, MessageKind kind);

    Dialogs& dialogs_;
    QCheckBox* chkTextures_;
    QCheckBox* chkNewTFile_;
    QCheckBox* chkNewBFile_;
    QCheckBox* chkBlockOnly_;
    QPushButton* cmdSelect_;
    QPushButton* cmdConvert_;
    QLabel* lblFileName_;
    CdFile cdFile_;

    ConversionState state_;
    std::string outputSwitch_; // the scene path of /o
    bool unattended_ = false;
    bool running_ = false;
    bool closeRequested_ = false;
    RunOutcome lastOutcome_ = RunOutcome::NotRun;
    std::vector<std::string> warnings_;

    std::string pendingStatus_;
    bool statusPending_ = false;
    std::chrono::steady_clock::time_point lastBreath_{};
    unsigned breathCalls_ = 0;
};

} // namespace vellomar::gui
