#pragma once

#include "dialogs.h"
#include "folder_snapshot.h"
#include "window_geometry.h"
#include "view_loader.h"
#include "view_memory.h"
#include "window_settings.h"

#include "foundation/conversion_options.h"
#include "run/conversion_state.h"
#include "run/host.h"
#include "view/view_scene_builder.h"

#include <QDialog>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QThread;
class QTimer;

namespace vellomar::gui {

class FontMenu;
class PreviewWindow;
class ViewWindow;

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
// it, and the status line, under a menu bar. It is the front end of the conversion run.
//
// The form and what its description names keep a form designer's names, so that the code reads
// beside that description and the tests find each control by its object name: the form frmMain
// as FrmMain, the controls by kind prefix (chk check box, cmd button, lbl label, cd the file
// dialog: chkNewTFile_, cmdConvert_, lblFileName_, cdFile_), the handlers as control_event
// (cmdConvert_Click) and the load handler Form_Load as formLoad. Everything else in the window
// (menus, preview, settings) is in the house style.
class FrmMain : public QDialog, public Host {
    Q_OBJECT

public:
    explicit FrmMain(Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Reads the program's arguments (without its own name): the macro text, then the switches.
    LoadResult formLoad(const std::vector<std::string>& arguments);

    // Converts the current file; the unattended run takes the scene path of /o and no prompts.
    RunOutcome runConversion(bool unattended);
    // The option boxes read into the settings of a run, taken when it starts.
    ConversionOptions runOptions() const;

    // Chooses a drawing as the open dialog does (dropped, recent, named on the command line).
    void selectDrawing(const QString& path);

    // Renders the scene of the last completed run in the preview window.
    void renderPreview();
    // Hands the frames of the last completed run's animation to the Slurm cluster, in the
    // background (sbatch may wait long for a controller that does not answer); says how it went.
    void renderOnCluster();
    bool submittingToCluster() const { return clusterThread_ != nullptr; }
    void openOutputFolder();
    void showAbout();

    const CdFile& cdFile() const { return cdFile_; }
    FontMenu* fontMenu() const { return fontMenu_; }
    const ConversionState& conversionState() const { return state_; }
    bool runInProgress() const { return running_; }
    PreviewWindow* previewWindow() const { return preview_; }
    // How long the chosen drawing's path stays in the status line before "DXF Files selected".
    void setPathShownFor(std::chrono::milliseconds time) { pathShownFor_ = time; }

    // Host
    void showStatus(std::string_view message) override;
    void processEvents() override;
    void showProgress(uint64_t bytesRead, uint64_t totalBytes) override;
    void warn(std::string_view message) override;
    std::optional<std::string> askOutputPath(std::string_view proposedName) override;
    std::string askObjectName(std::string_view defaultName) override;
    ViewSceneBuilder* viewScene() override { return &viewScene_; }

    // The 3D view of the last converted drawing (view_window.cpp); null before the first.
    ViewWindow* viewWindow() const { return view_; }
    void show3dView();
    // The drawing shown in the 3D view: read in the background once chosen, and converted.
    const QString& viewedDrawing() const { return viewedDrawing_; }
    bool readingForView() const { return viewLoader_.loading(); }
    // The view becomes the scene's camera for the drawing in the view, from now on. When that
    // drawing is the last one converted, it is converted again into the same scene under the same
    // name; false when that did not complete, or when it has not been converted yet.
    bool useView(const ViewRequest& view);

public slots:
    void chkBlockOnly_Click();
    void cmdSelect_Click();
    void cmdConvert_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void showInView(const QString& drawing, ViewScene scene);
    void rebuildRecentMenu();
    void updateActions();
    void placeControls();
    void restoreOptionBoxes();
    void saveOptionBoxes();
    void enableOptionBoxes(bool enabled);
    void makeDefault(QPushButton* button);
    void setCurrentFile(const QString& path);
    // "house.dxf - Vellomar": the drawing's name before the caption of the window's state.
    void showCaption(const QString& caption);
    QString chosenStatus() const;
    void chooseFile(const QString& path);
    QString drawingFolder() const;
    bool breathe(); // true when the window may repaint now
    void flushStatus();
    void showWarnings();
    void showMessage(const QString& text, MessageKind kind);

    Dialogs& dialogs_;
    QMenuBar* menuBar_;
    QWidget* client_;
    QCheckBox* chkTextures_;
    QCheckBox* chkNewTFile_;
    QCheckBox* chkNewBFile_;
    QCheckBox* chkBlockOnly_;
    QPushButton* cmdSelect_;
    QPushButton* cmdConvert_;
    QLabel* lblFileName_;
    CdFile cdFile_;

    QAction* selectAction_ = nullptr;
    QAction* convertAction_ = nullptr;
    QAction* renderAction_ = nullptr;
    QAction* clusterAction_ = nullptr;
    QThread* clusterThread_ = nullptr;
    QAction* openFolderAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    FontMenu* fontMenu_ = nullptr;
    PreviewWindow* preview_ = nullptr;
    ViewWindow* view_ = nullptr;
    ViewSceneBuilder viewScene_;
    ViewLoader viewLoader_;
    QString viewedDrawing_;
    ViewMemory views_;
    QString lastDrawing_;          // of lastScene_
    std::string lastObjectName_;   // of lastScene_
    std::string unattendedName_;   // the name an unattended run takes, when not the usual one
    WindowSettings settings_;

    ConversionState state_;
    ConversionOptions runOptions_;
    std::string outputSwitch_; // the scene path of /o
    bool unattended_ = false;
    bool running_ = false;
    bool closeRequested_ = false;
    RunOutcome lastOutcome_ = RunOutcome::NotRun;
    std::vector<std::string> warnings_;
    QString drawingName_; // the file name of the drawing chosen, for the title and status line
    bool fontStandsIn_ = false; // the run writes a font POV-Ray ships for the missing default
    FolderSnapshot sceneFolderBefore_;
    QString lastScene_;

    QTimer* pathTimer_;
    QString shownPath_; // the chosen drawing's path as the status line shows it
    std::chrono::milliseconds pathShownFor_{2500};
    std::string pendingStatus_;
    bool statusPending_ = false;
    int percentRead_ = -1;
    std::chrono::steady_clock::time_point lastBreath_{};
    unsigned breathCalls_ = 0;
};

} // namespace vellomar::gui
