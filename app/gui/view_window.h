#pragma once

#include "foundation/view_request.h"
#include "view/view_scene.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace vellomar::gui {

class SceneView;

// The window of the 3D view: the converted drawing in OpenGL, buttons for the standard views and
// fit all, and "Use this view", which makes the view the scene's camera for this drawing, and
// "Render", which does so and renders the scene. Where the display gives no OpenGL 3.3 it says so
// instead.
class ViewWindow : public QWidget {
    Q_OBJECT

public:
    explicit ViewWindow(QWidget* parent = nullptr);

    // The drawing's scene, seen through the view chosen for it, else the drawing's own camera,
    // else the default view.
    void showScene(ViewScene scene, const std::optional<ViewRequest>& chosen);
    // The view as a camera for the scene file.
    ViewRequest currentView() const;
    SceneView* sceneView() const { return view_; }
    QString statusText() const;

signals:
    void useViewRequested(const ViewRequest& view);
    void renderRequested(const ViewRequest& view);

private:
    void showStatus();

    SceneView* view_ = nullptr;
    QLabel* status_;
    QLabel* problem_ = nullptr;
    QPushButton* useView_;
    QPushButton* render_;
    QString cameraSource_;
    bool settingScene_ = false;
};

} // namespace vellomar::gui
