/*
 * Shows a scene in an OpenGL widget and turns mouse, wheel and keys into camera moves. The
 * handlers compute a new camera from the present one and pass it to changeCamera(), which stores
 * it, asks for a repaint and tells listeners. paintGL() then draws into a centred frame of the set
 * aspect, with the widget's own renderer or, for large scenes, through ParallelView. setScene()
 * only marks the scene as new; its upload waits for the next paint, when the OpenGL context is
 * current.
 */
#include "scene_view.h"

#include "parallel_view.h"
#include "view_gl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace vellomar::gui {
namespace {

// A drag of 100 pixels turns the view by 40 degrees.
constexpr double kDegreesPerPixel = 0.4;
constexpr double kKeyTurn = 15;     // degrees an arrow key orbits
constexpr double kKeyPan = 0.1;     // of the picture an arrow key pans
constexpr double kZoomStep = 0.85;  // the distance after one wheel step or + key
// The bars beside the picture, darker than its background.
constexpr float kBars[3] = {0.13f, 0.14f, 0.16f};

} // namespace

SceneView::SceneView(QWidget* parent) : QOpenGLWidget(parent) {
    setObjectName(QStringLiteral("sceneView"));
    // Has to be set before the widget is first shown, since its context is then made from this
    // format.
    setFormat(viewFormat());
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
}

// The renderer is released with this widget's context current, as OpenGL objects can only be freed
// in their own context. The parts have contexts of their own and go first, before makeCurrent(). A
// widget never shown has no renderer.
SceneView::~SceneView() {
    parts_.reset();
    if (!renderer_) return;
    makeCurrent();
    renderer_.reset();
    doneCurrent();
}

void SceneView::setScene(ViewScene scene, const ViewCamera& camera) {
    scene_ = std::move(scene);
    // Counted once here because each paint asks for the number.
    triangleCount_ = vellomar::triangleCount(scene_, placedMeshes(scene_));
    sceneUploaded_ = false;
    // The parts still hold the old scene; the next paint that needs them makes new ones.
    parts_.reset();
    camera_ = camera;
    update();
    emit cameraChanged();
}

size_t SceneView::triangleCount() const { return triangleCount_; }

void SceneView::setCamera(const ViewCamera& camera) { changeCamera(camera); }

void SceneView::changeCamera(const ViewCamera& camera) {
    camera_ = camera;
    update();
    emit cameraChanged();
}

void SceneView::showStandardView(StandardView view) {
    // Without extents there is nothing to frame, so the camera stays as it is.
    if (scene_.extents.empty()) return;
    changeCamera(framedCamera(frameStandardView(view, scene_.extents), frameAspect_));
}

void SceneView::fitAll() { changeCamera(fittedAll(camera_, scene_.extents, frameAspect_)); }

// The aspect is width divided by height and must be above zero, as frameRect() divides by it.
void SceneView::setFrameAspect(double aspect) {
    frameAspect_ = aspect;
    update();
}

// The largest centred rectangle of the aspect, in logical pixels. At 4:3 a widget of 800 x 400 is
// too wide and gives 533 x 400 at x 133, with bars at the sides; one of 400 x 600 gives 400 x 300
// at y 150, with bars above and below.
QRect SceneView::frameRect() const {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return {};
    if (static_cast<double>(w) / h > frameAspect_) {
        const int fw = static_cast<int>(std::lround(h * frameAspect_));
        return {(w - fw) / 2, 0, fw, h};
    }
    const int fh = static_cast<int>(std::lround(w / frameAspect_));
    return {0, (h - fh) / 2, w, fh};
}

// Qt calls this again when the widget gets a new context, for instance after a move to another
// window. The new renderer has no scene yet, hence the reset of the flag. After a failure problem_
// is set and only the bars' colour is painted.
void SceneView::initializeGL() {
    renderer_ = std::make_unique<ViewRenderer>();
    if (!renderer_->initialize()) problem_ = renderer_->problem();
    sceneUploaded_ = false;
}

void SceneView::paintGL() {
    QOpenGLExtraFunctions* gl = context()->extraFunctions();
    const qreal ratio = devicePixelRatioF();
    // glClear() obeys the scissor, so one left on would keep the bars from being cleared.
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glClearColor(kBars[0], kBars[1], kBars[2], 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!renderer_ || !problem_.isEmpty()) return;
    const QRect frame = frameRect();
    // OpenGL counts y from the bottom edge and in device pixels. In a widget 600 high with a frame
    // from 150 to 449, 600 - 449 - 1 leaves 150 below it, or 300 at a ratio of 2.
    const int x = static_cast<int>(std::lround(frame.x() * ratio)), y = static_cast<int>(std::lround((height() - frame.bottom() - 1) * ratio));
    const int w = static_cast<int>(std::lround(frame.width() * ratio)), h = static_cast<int>(std::lround(frame.height() * ratio));
    if (w <= 0 || h <= 0) return;
    // When the parts cannot be made, the widget's own renderer draws the scene below.
    if (triangleCount_ >= kPartsFrom && paintInParts(w, h)) return;
    if (!sceneUploaded_) {
        renderer_->setScene(scene_);
        sceneUploaded_ = true;
    }
    gl->glViewport(x, y, w, h);
    // The viewport does not limit a clear but the scissor does, so the bars stay as painted.
    gl->glScissor(x, y, w, h);
    gl->glEnable(GL_SCISSOR_TEST);
    renderer_->draw(camera_, frameAspect_, true);
    gl->glDisable(GL_SCISSOR_TEST);
}

// Takes device pixels. The parts have a fixed size, so a resize makes them anew and hands them the
// scene again. On false the widget's own context is current again and the caller can go on
// drawing.
bool SceneView::paintInParts(int width, int height) {
    if (!parts_ || parts_->width() != width || parts_->height() != height) {
        parts_.reset();
        parts_ = std::make_unique<ParallelView>(width, height, viewParts());
        makeCurrent(); // the parts' contexts were current while they were made
        if (!parts_->problem().isEmpty()) {
            parts_.reset();
            return false;
        }
        parts_->setScene(scene_);
    }
    const QImage picture = parts_->render(camera_, true);
    QPainter painter(this);
    // The painter works in logical pixels: at a ratio of 2 a picture of 800 x 600 fills a frame of
    // 400 x 300, pixel for pixel.
    painter.drawImage(frameRect(), picture);
    return true;
}

// Left orbits, middle or right pans, and Shift swaps the two. The choice is made at the press, so
// letting go of Shift during a drag does not change it.
void SceneView::mousePressEvent(QMouseEvent* event) {
    lastPosition_ = event->position().toPoint();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::LeftButton) drag_ = shift ? Drag::Pan : Drag::Orbit;
    else if (event->button() == Qt::MiddleButton || event->button() == Qt::RightButton) drag_ = shift ? Drag::Orbit : Drag::Pan;
    setFocus();
}

void SceneView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // Each event moves the camera by the way since the last one, so no starting camera has to be
    // kept. When panning, 40 pixels in a frame 400 wide are -0.1 of the picture.
    const QPoint moved = position - lastPosition_;
    lastPosition_ = position;
    const QRect frame = frameRect();
    if (drag_ == Drag::Orbit) {
        // Dragging to the right turns the drawing to the right: the camera goes the other way.
        changeCamera(orbited(camera_, -moved.x() * kDegreesPerPixel, moved.y() * kDegreesPerPixel));
    } else if (drag_ == Drag::Pan && frame.width() > 0) {
        // The drawing follows the cursor.
        changeCamera(panned(camera_, -static_cast<double>(moved.x()) / frame.width(),
                            static_cast<double>(moved.y()) / frame.height(), frameAspect_));
    }
}

void SceneView::mouseReleaseEvent(QMouseEvent*) { drag_ = Drag::None; }

void SceneView::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120; finer devices send less and zoom by a fraction of a step.
    // Sideways scrolling gives 0 and is passed over.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    const QRect frame = frameRect();
    const QPointF at = event->position();
    // The cursor's place in the frame runs from -1 to 1, with y upwards: 300 of 400 across gives
    // 0.5. Over the bars it lies beyond that range.
    const double x = frame.width() > 0 ? 2 * (at.x() - frame.x()) / frame.width() - 1 : 0;
    const double y = frame.height() > 0 ? 1 - 2 * (at.y() - frame.y()) / frame.height() : 0;
    // Two notches forward give 0.85 squared, about 0.72; one back gives about 1.18.
    changeCamera(zoomed(camera_, std::pow(kZoomStep, steps), x, y, frameAspect_));
    event->accept();
}

// An arrow key acts like a drag in its direction, so the signs here must match those in
// mouseMoveEvent().
void SceneView::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left: changeCamera(shift ? panned(camera_, kKeyPan, 0, frameAspect_) : orbited(camera_, kKeyTurn, 0)); break;
    case Qt::Key_Right: changeCamera(shift ? panned(camera_, -kKeyPan, 0, frameAspect_) : orbited(camera_, -kKeyTurn, 0)); break;
    case Qt::Key_Up: changeCamera(shift ? panned(camera_, 0, -kKeyPan, frameAspect_) : orbited(camera_, 0, -kKeyTurn)); break;
    case Qt::Key_Down: changeCamera(shift ? panned(camera_, 0, kKeyPan, frameAspect_) : orbited(camera_, 0, kKeyTurn)); break;
    case Qt::Key_Plus:
    // The equals key counts too, as many keyboards have the plus sign on it with Shift.
    case Qt::Key_Equal: changeCamera(zoomed(camera_, kZoomStep)); break;
    case Qt::Key_Minus: changeCamera(zoomed(camera_, 1 / kZoomStep)); break;
    case Qt::Key_T: showStandardView(StandardView::Top); break;
    case Qt::Key_F: showStandardView(StandardView::Front); break;
    case Qt::Key_S: showStandardView(StandardView::Side); break;
    case Qt::Key_1: showStandardView(StandardView::IsoSE); break;
    case Qt::Key_2: showStandardView(StandardView::IsoSW); break;
    case Qt::Key_3: showStandardView(StandardView::IsoNE); break;
    case Qt::Key_4: showStandardView(StandardView::IsoNW); break;
    case Qt::Key_A:
    case Qt::Key_Home: fitAll(); break;
    // Returns before accept(), so keys without a meaning here are left to the base class.
    default: QOpenGLWidget::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace vellomar::gui
