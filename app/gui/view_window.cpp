/*
 * Shows a converted drawing in an OpenGL view under a row of buttons, with a status line that
 * tells where the camera stands. showScene settles on a camera and hands it to the view with the
 * scene; from then on the view owns the camera, and the status line and both requests read it back
 * from there. The view's cameraChanged signal keeps the status current. Without OpenGL view_ stays
 * null for the window's whole life, so code that reaches for it tests it first.
 */
#include "view_window.h"

#include "scene_view.h"
#include "view_gl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellomar::gui {
namespace {

const QString kViewTitle = QStringLiteral("Vellomar 3D view");
const QString kNoOpenGl = QStringLiteral(
    "The 3D view needs OpenGL 3.3 (or OpenGL ES 3), which this display does not offer. On Debian, Mesa's "
    "software renderer gives it: apt-get install libgl1-mesa-dri");

// One row for each standard view, from which the constructor builds a button. The letter or digit
// in brackets is tooltip text only: nothing here binds it to a key.
struct StandardButton {
    StandardView view;
    const char* caption;
    const char* objectName;
    const char* tip;
};
// The buttons stand from left to right in this order. An ampersand in a caption marks the letter
// that works with Alt.
constexpr StandardButton kStandardButtons[] = {
    {StandardView::Top, "&Top", "cmdViewTop", "From above, north up (T)"},
    {StandardView::Front, "&Front", "cmdViewFront", "From the south (F)"},
    {StandardView::Side, "&Side", "cmdViewSide", "From the east (S)"},
    {StandardView::IsoSE, "SE", "cmdViewIsoSE", "South-east isometric (1)"},
    {StandardView::IsoSW, "SW", "cmdViewIsoSW", "South-west isometric (2)"},
    {StandardView::IsoNE, "NE", "cmdViewIsoNE", "North-east isometric (3)"},
    {StandardView::IsoNW, "NW", "cmdViewIsoNW", "North-west isometric (4)"},
};

} // namespace

ViewWindow::ViewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), status_(new QLabel(this)),
      useView_(new QPushButton(QStringLiteral("&Use this view"), this)),
      render_(new QPushButton(QStringLiteral("&Render"), this)) {
    setObjectName(QStringLiteral("viewWindow"));
    // It opens beside the main window without taking its keys (Enter there still converts).
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(kViewTitle);
    status_->setObjectName(QStringLiteral("lblViewStatus"));
    useView_->setObjectName(QStringLiteral("cmdUseView"));
    useView_->setToolTip(QStringLiteral("The scene's camera becomes this view, for this drawing from now on"));
    render_->setObjectName(QStringLiteral("cmdRenderView"));
    render_->setToolTip(QStringLiteral("Use this view and render the scene with POV-Ray"));

    auto* buttons = new QHBoxLayout;
    for (const StandardButton& b : kStandardButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.objectName));
        button->setToolTip(QString::fromLatin1(b.tip));
        // A click leaves the keyboard focus where it was, so key presses keep going to the same
        // widget.
        button->setFocusPolicy(Qt::NoFocus);
        const StandardView view = b.view;
        connect(button, &QPushButton::clicked, this, [this, view] {
            // view_ is created further down, after this connection; the lambda captures `this`, so
            // it reads the pointer at the click.
            if (view_) view_->showStandardView(view);
        });
        buttons->addWidget(button);
    }
    auto* fit = new QPushButton(QStringLiteral("Fit &all"), this);
    fit->setObjectName(QStringLiteral("cmdFitAll"));
    fit->setToolTip(QStringLiteral("The whole drawing, seen from where the view looks now (A)"));
    fit->setFocusPolicy(Qt::NoFocus);
    connect(fit, &QPushButton::clicked, this, [this] {
        if (view_) view_->fitAll();
    });
    buttons->addWidget(fit);
    buttons->addStretch();
    buttons->addWidget(useView_);
    buttons->addWidget(render_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    if (openGlAvailable()) {
        view_ = new SceneView(this);
        layout->addWidget(view_, 1);
        // The signal can also come while showScene is loading a scene; settingScene_ tells that
        // case from a move by the user, and the source named by showScene then stands.
        connect(view_, &SceneView::cameraChanged, this, [this] {
            // Once moved, the view is the user's own.
            if (!settingScene_) cameraSource_ = QStringLiteral("where you turned it");
            showStatus();
        });
    } else {
        problem_ = new QLabel(kNoOpenGl, this);
        problem_->setObjectName(QStringLiteral("lblNoOpenGl"));
        problem_->setWordWrap(true);
        problem_->setMinimumSize(480, 200);
        layout->addWidget(problem_, 1);
        // With no view, currentView would hand out a default-constructed camera, so neither
        // request may be made.
        useView_->setEnabled(false);
        render_->setEnabled(false);
    }
    layout->addWidget(status_);
    connect(useView_, &QPushButton::clicked, this, [this] { emit useViewRequested(currentView()); });
    connect(render_, &QPushButton::clicked, this, [this] { emit renderRequested(currentView()); });
    resize(840, 720);
}

// The chosen view comes first, then the drawing's camera, then a default request. The camera must
// be settled before the scene is moved into the view, as its extents and camera are read here.
void ViewWindow::showScene(ViewScene scene, const std::optional<ViewRequest>& chosen) {
    const double aspect = view_ ? view_->frameAspect() : 4.0 / 3;
    ViewCamera camera;
    if (chosen) {
        camera = requestedCamera(*chosen, scene.extents, aspect);
        cameraSource_ = QStringLiteral("the view chosen for this drawing");
    } else if (scene.camera) {
        camera = *scene.camera;
        cameraSource_ = QStringLiteral("the drawing's own camera");
    } else {
        camera = requestedCamera(ViewRequest{}, scene.extents, aspect);
        cameraSource_ = QStringLiteral("the default view");
    }
    // Signals between objects of one thread are delivered during the emit, so the flag covers
    // whatever setScene emits before it returns.
    settingScene_ = true;
    if (view_) view_->setScene(std::move(scene), camera);
    settingScene_ = false;
    // Names the new source even if setScene emitted no signal.
    showStatus();
}

ViewRequest ViewWindow::currentView() const {
    const ViewCamera c = view_ ? view_->camera() : ViewCamera{};
    return ViewRequest::exact(c.location, c.target, c.sky, c.angle);
}

QString ViewWindow::statusText() const { return status_->text(); }

void ViewWindow::showStatus() {
    if (!view_) return;
    const ViewCamera& c = view_->camera();
    // Each arg call fills the lowest-numbered marker left, so the calls must keep the order of %1
    // to %9. The source text goes in second and must hold no such marker itself, or a later number
    // would land in it. Coordinates get six significant digits: 1234.5678 shows as 1234.57, and
    // 1234567 as 1.23457e+06.
    status_->setText(QStringLiteral("%1 triangles, seen through %2: camera at %3, %4, %5 looking at %6, %7, %8, "
                                    "%9 degrees across")
                         .arg(QLocale().toString(static_cast<qulonglong>(view_->triangleCount())))
                         .arg(cameraSource_)
                         .arg(c.location[0], 0, 'g', 6)
                         .arg(c.location[1], 0, 'g', 6)
                         .arg(c.location[2], 0, 'g', 6)
                         .arg(c.target[0], 0, 'g', 6)
                         .arg(c.target[1], 0, 'g', 6)
                         .arg(c.target[2], 0, 'g', 6)
                         .arg(c.angle, 0, 'g', 4));
}

} // namespace vellomar::gui
