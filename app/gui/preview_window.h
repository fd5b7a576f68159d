#pragma once

#include "dialogs.h"

#include "render/render_request.h"

#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <thread>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vellomar::gui {

// The picture of a scene: rendered by POV-Ray in the background (the other windows stay usable),
// with its progress and a Cancel button while it runs, then shown scaled to the window, which can
// be resized, and saved elsewhere. POV-Ray writes the picture beside the scene (SCENE.png), at the
// size chosen in the window (remembered between starts); Render again renders it anew, and
// Escape or Ctrl+W closes the window.
class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit PreviewWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Starts rendering the scene; a render still running is cancelled first.
    void render(const QString& scene);
    void cancel();
    bool rendering() const { return rendering_; }

    QString picturePath() const { return picturePath_; }
    QString statusText() const;
    const QPixmap& picture() const { return pixmap_; }

    void savePicture();
    // Renders the last scene again, at the size chosen now.
    void renderAgain();
    // The picture's size, as the size box offers it; a new size renders the scene again.
    QSize pictureSize() const;
    void choosePictureSize(const QSize& size);

signals:
    // A render has ended: the picture is shown, or the status says why not.
    void renderEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress(int percent, const QString& phase);
    void finish(const QString& picture, const QString& problem, bool cancelled);
    void showScaled();
    void updateButtons();
    void joinWorker();

    Dialogs& dialogs_;
    QLabel* picture_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QComboBox* size_;
    QPushButton* again_;
    QPushButton* save_;

    QString scene_;
    QString picturePath_;
    QPixmap pixmap_;
    render::RenderSettings settings_;
    std::thread worker_;
    std::atomic<bool> cancelRequested_{false};
    bool rendering_ = false;
    unsigned generation_ = 0; // of the render now running or last ended
};

} // namespace vellomar::gui
