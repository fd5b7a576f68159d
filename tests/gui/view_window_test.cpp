// The window's 3D view, under Xvfb with Mesa's software renderer: it shows the converted drawing,
// its buttons give the standard views, and "Use this view" makes the view the scene's camera for
// the drawing, which Render then renders.
#include "window_fixture.h"

#include "gl_driver_kept.h"

#include "parallel_view.h"
#include "preview_window.h"
#include "scene_view.h"
#include "view_gl.h"
#include "view_memory.h"
#include "view_window.h"

#include "view/terrain_scene.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>

#include <cmath>
#include <cstdio>

using namespace vellomar;
using namespace vellomar::gui;
using namespace vellomar::gui::testing;

namespace {

// A point of a camera line ("     location <x, z, y>"), back in the drawing's axes.
std::optional<Vec3> cameraPoint(const QString& scene, const char* keyword) {
    for (const QString& line : scene.split('\n')) {
        double x, z, y;
        const QByteArray text = line.trimmed().toLatin1();
        if (std::sscanf(text.constData(), (std::string(keyword) + " <%lf, %lf, %lf>").c_str(), &x, &z, &y) == 3)
            return Vec3{x, y, z};
    }
    return std::nullopt;
}

bool near(const Vec3& a, const Vec3& b) { return length(a - b) <= 1e-9 * (1 + length(a)); }

// Whether the middle of the view's picture shows something and its corner the background.
bool showsTheDrawing(SceneView* view) {
    const QImage picture = view->grabFramebuffer();
    const QRect frame = view->frameRect();
    const qreal ratio = picture.devicePixelRatio();
    auto at = [&](int x, int y) { return picture.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)); };
    const QColor corner = at(frame.left() + 2, frame.top() + 2), middle = at(frame.center().x(), frame.center().y());
    return corner != middle && std::abs(corner.red() - 66) <= 3 && std::abs(corner.blue() - 87) <= 3;
}

class ViewWindowTest : public QObject, protected WindowFixture {
    Q_OBJECT

    QString drawing_, scene_;

    ViewWindow* convert() {
        drawing_ = drawing("house.dxf", kTwoFaces);
        scene_ = file("house.pov");
        if (load({"/i" + drawing_, "/o" + scene_}).endProgram) return nullptr;
        return window_->viewWindow();
    }

private slots:
    void init() { setUp(); }
    void cleanup() {
        qunsetenv("VELLOMAR_POVRAY");
        tearDown();
    }

    void theDisplayGivesOpenGl() { QVERIFY2(openGlAvailable(), "Xvfb with Mesa gives OpenGL 3.3 core"); }

    void aConversionShowsTheDrawingInTheView() {
        ViewWindow* window = convert();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        SceneView* view = window->sceneView();
        QVERIFY(view);
        QCOMPARE(view->triangleCount(), size_t{4});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(showsTheDrawing(view));
        QVERIFY2(view->problem().isEmpty(), qPrintable(view->problem()));
        QVERIFY2(window->statusText().contains("the default view"), qPrintable(window->statusText()));
        // The default view is the scene's: the view's camera is the one the scene file frames.
        const QString scene = QString::fromLatin1(readAll(scene_));
        const ViewCamera framed = framedCamera(frameStandardView(StandardView::IsoSE, view->scene().extents), 4.0 / 3);
        QVERIFY(near(*cameraPoint(scene, "location"), framed.location));
        QVERIFY(near(view->camera().location, framed.location));
    }

    void theButtonsAndKeysGiveTheStandardViews() {
        ViewWindow* window = convert();
        QVERIFY(window);
        SceneView* view = window->sceneView();
        const Extents extents = view->scene().extents;
        auto shows = [&](StandardView standard) {
            return view->camera() == framedCamera(frameStandardView(standard, extents), view->frameAspect());
        };
        window->findChild<QPushButton*>("cmdViewTop")->click();
        QVERIFY(shows(StandardView::Top));
        const Vec3 toCamera = view->camera().location - view->camera().target;
        QVERIFY(near((1 / length(toCamera)) * toCamera, {0, 0, 1}));
        QVERIFY(showsTheDrawing(view));
        window->findChild<QPushButton*>("cmdViewIsoNW")->click();
        QVERIFY(shows(StandardView::IsoNW));
        QTest::keyClick(view, Qt::Key_F);
        QVERIFY(shows(StandardView::Front));
        QTest::keyClick(view, Qt::Key_3);
        QVERIFY(shows(StandardView::IsoNE));
        // Zoomed in, fit all takes in the whole drawing again from where the view looks.
        QTest::keyClick(view, Qt::Key_Plus);
        QTest::keyClick(view, Qt::Key_Plus);
        QVERIFY(!shows(StandardView::IsoNE));
        window->findChild<QPushButton*>("cmdFitAll")->click();
        QVERIFY(near(view->camera().location, framedCamera(frameStandardView(StandardView::IsoNE, extents), view->frameAspect()).location));
    }

    // A drawing of many triangles is drawn in parts side by side, and shows as one picture.
    void aLargeDrawingIsDrawnInParts() {
        ViewWindow window;
        window.showScene(terrainScene(2 * kPartsFrom), std::nullopt);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.sceneView()->triangleCount() >= kPartsFrom);
        QVERIFY(showsTheDrawing(window.sceneView()));
        QTest::keyClick(window.sceneView(), Qt::Key_T);
        QVERIFY(showsTheDrawing(window.sceneView()));
    }

    void useThisViewBecomesTheScenesCameraForTheDrawing() {
        ViewWindow* window = convert();
        QVERIFY(window);
        SceneView* view = window->sceneView();
        QTest::keyClick(view, Qt::Key_Left);            // orbit
        QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier); // pan
        const ViewCamera chosen = view->camera();
        window->findChild<QPushButton*>("cmdUseView")->click();
        // The drawing was converted again into the same scene: its camera is the view's.
        const QString scene = QString::fromLatin1(readAll(scene_));
        QVERIFY2(scene.contains("// The chosen view"), qPrintable(scene));
        QVERIFY(!scene.contains("south-east"));
        QVERIFY(near(*cameraPoint(scene, "location"), chosen.location));
        QVERIFY(near(*cameraPoint(scene, "look_at"), chosen.target));
        QVERIFY(near(*cameraPoint(scene, "sky"), chosen.sky));
        QVERIFY(QString::fromLatin1(readAll(file("house.inc"))).contains("#declare defaultobject ="));
        // Remembered for the drawing: a later conversion uses it and the view starts from it.
        const std::optional<ViewRequest> remembered = ViewMemory().viewFor(drawing_);
        QVERIFY(remembered);
        QVERIFY(near(remembered->location, chosen.location));
        QCOMPARE(remembered->angle, chosen.angle);
        window_ = std::make_unique<FrmMain>(*dialogs_);
        QVERIFY(!load({"/i" + drawing_, "/o" + file("again.pov")}).endProgram);
        QVERIFY(near(*cameraPoint(QString::fromLatin1(readAll(file("again.pov"))), "location"), chosen.location));
        QVERIFY(near(window_->viewWindow()->sceneView()->camera().location, chosen.location));
        QVERIFY(window_->viewWindow()->statusText().contains("the view chosen for this drawing"));
    }

    // A chosen drawing is read in the background and shown before it is converted; a view used
    // then is the camera of its conversion.
    void aChosenDrawingIsShownBeforeItsConversion() {
        startWithoutSwitches();
        const QString path = drawing("house.dxf", kTwoFaces);
        chooseFile(path);
        QTRY_COMPARE_WITH_TIMEOUT(window_->viewedDrawing(), path, 20000);
        ViewWindow* window = window_->viewWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->sceneView()->triangleCount(), size_t{4});
        QVERIFY(!QFile::exists(file("house.pov")));
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{"house.dxf"});
        window->sceneView()->showStandardView(StandardView::Side);
        const ViewCamera chosen = window->sceneView()->camera();
        window->findChild<QPushButton*>("cmdUseView")->click();
        QVERIFY(!QFile::exists(file("house.pov")));
        QVERIFY(ViewMemory().viewFor(path));
        dialogs_->saveAnswers.push_back(file("house.pov"));
        dialogs_->nameAnswers.push_back(QStringLiteral("house"));
        button("cmdConvert")->click();
        QVERIFY(near(*cameraPoint(QString::fromLatin1(readAll(file("house.pov"))), "location"), chosen.location));
    }

    void renderRendersThisView() {
        // POV-Ray's stand-in keeps a copy of the scene it was given.
        QFile script(file("fake-povray"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "for a in \"$@\"; do case \"$a\" in +O*) out=\"${a#+O}\";; +I*) in=\"${a#+I}\";; esac; done\n"
                     "cp \"$in\" rendered-scene.pov\n"
                     "printf 'P3\\n1 1\\n255\\n0 0 0\\n' > /dev/null\n"
                     "cp '" + QFile::encodeName(file("picture.png")) + "' \"$out\"\n");
        script.close();
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(file("picture.png")));
        QFile::setPermissions(file("fake-povray"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("VELLOMAR_POVRAY", QFile::encodeName(file("fake-povray")));

        ViewWindow* window = convert();
        QVERIFY(window);
        SceneView* view = window->sceneView();
        view->showStandardView(StandardView::Front);
        const ViewCamera chosen = view->camera();
        window->findChild<QPushButton*>("cmdRenderView")->click();
        PreviewWindow* preview = window_->previewWindow();
        QVERIFY(preview);
        QSignalSpy ended(preview, &PreviewWindow::renderEnded);
        if (preview->rendering()) QVERIFY(ended.wait(20000));
        QVERIFY2(!preview->picture().isNull(), qPrintable(preview->statusText()));
        const QString rendered = QString::fromLatin1(readAll(file("rendered-scene.pov")));
        QVERIFY2(rendered.contains("// The chosen view"), qPrintable(rendered));
        QVERIFY(near(*cameraPoint(rendered, "location"), chosen.location));
    }
};

} // namespace

QTEST_MAIN(ViewWindowTest)
#include "view_window_test.moc"
