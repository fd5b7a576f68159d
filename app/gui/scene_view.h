#pragma once

#include "view_renderer.h"

#include "view/view_camera.h"
#include "view/view_scene.h"

#include <QOpenGLWidget>
#include <QPoint>

#include <memory>

namespace vellomar::gui {

class ParallelView;

// The 3D view: the drawing drawn with OpenGL through a camera that frames what POV-Ray's render
// of the same camera frames. The picture keeps the render's width over height (800 x 600 unless
// told otherwise), with bars where the widget is wider or taller. As in CAD: the left button
// orbits about the target (z stays up), the middle button (or Shift with the left, or the right
// button) pans, the wheel zooms towards the point under the cursor; the arrow keys orbit, with
// Shift they pan, + and - zoom, T, F and S show the top, front and side views, 1 to 4 the
// isometric ones (south-east, south-west, north-east, north-west), A or Home fits all. A drawing
// of kPartsFrom triangles or more is drawn in parts side by side (ParallelView).
class SceneView : public QOpenGLWidget {
    Q_OBJECT

public:
    explicit SceneView(QWidget* parent = nullptr);
    ~SceneView() override;

    // The scene to draw, seen through `camera`.
    void setScene(ViewScene scene, const ViewCamera& camera);
    const ViewScene& scene() const { return scene_; }

    const ViewCamera& camera() const { return camera_; }
    void setCamera(const ViewCamera& camera);
    void showStandardView(StandardView view);
    void fitAll();

    // The picture's width over height, as the render's.
    double frameAspect() const { return frameAspect_; }
    void setFrameAspect(double aspect);
    // Where the picture stands in the widget, in its pixels.
    QRect frameRect() const;

    // What kept the view from drawing (no OpenGL 3.3 here), or empty text.
    QString problem() const { return problem_; }
    // The triangles the view draws, blocks placed.
    size_t triangleCount() const;

signals:
    void cameraChanged();

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changeCamera(const ViewCamera& camera);
    // A large drawing in parts side by side (ParallelView); false where that cannot be.
    bool paintInParts(int width, int height);

    ViewScene scene_;
    size_t triangleCount_ = 0;
    bool sceneUploaded_ = false;
    ViewCamera camera_;
    double frameAspect_ = 4.0 / 3;
    std::unique_ptr<ViewRenderer> renderer_;
    std::unique_ptr<ParallelView> parts_;
    QString problem_;
    QPoint lastPosition_;
    enum class Drag { None, Orbit, Pan } drag_ = Drag::None;
};

} // namespace vellomar::gui
