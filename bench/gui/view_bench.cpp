// view_bench: frames a second of the window's 3D view on a drawing of a million triangles, drawn
// offscreen at 800 x 600 with the window's renderer while the camera orbits. Under Xvfb with
// Mesa's software renderer (llvmpipe):
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build-release/app/gui/view_bench [TRIANGLES [FRAMES]]
// The drawing is a terrain of faces (a cell each, two triangles), built through the view's scene
// builder as a conversion builds it.
#include "offscreen_view.h"

#include "convert/mesh_model.h"
#include "view/view_scene_builder.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace vellomar;

// A rolling terrain of about `triangles` triangles in square cells, each cell a face of its own
// (four corners, two triangles), as the converter hands 3DFACEs on.
ViewScene terrain(size_t triangles) {
    const size_t side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(triangles) / 2)));
    ViewSceneBuilder builder;
    builder.setLayerColour("TERRAIN", 0x7FA05A);
    MeshModel face;
    face.surface.layer = "TERRAIN";
    auto at = [](size_t i, size_t j) {
        const double x = static_cast<double>(i), y = static_cast<double>(j);
        return MeshModel::Point{x, y, 3 * std::sin(x * 0.05) * std::cos(y * 0.04)};
    };
    Extents extents;
    for (size_t j = 0; j < side; ++j)
        for (size_t i = 0; i < side; ++i) {
            face.clear();
            for (const MeshModel::Point& p : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) {
                face.addPoint(p);
                extents.add(p);
            }
            face.addTriangle(1, 0, 2);
            face.addTriangle(0, 2, 3);
            builder.addMesh(face, EntityScope::Drawing);
        }
    builder.setExtents(extents);
    return builder.take();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const size_t triangles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 100;
    constexpr int kWidth = 800, kHeight = 600;
    vellomar::gui::OffscreenView view(kWidth, kHeight);
    if (!view.problem().isEmpty()) {
        std::fprintf(stderr, "view_bench: %s\n", view.problem().toLocal8Bit().constData());
        return 1;
    }
    const ViewScene scene = terrain(triangles);
    view.setScene(scene);
    ViewCamera camera = framedCamera(frameStandardView(StandardView::IsoSE, scene.extents), 4.0 / 3);
    auto* gl = QOpenGLContext::currentContext()->extraFunctions();
    std::printf("renderer: %s, %s\n", reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)));
    for (int i = 0; i < 5; ++i) view.draw(camera); // warm up: the driver compiles its code on first use
    view.finish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        camera = orbited(camera, 360.0 / frames, 0);
        view.draw(camera);
        view.finish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu triangles at %d x %d: %d frames in %.2f s, %.1f frames a second\n", view.triangles(), kWidth,
                kHeight, frames, seconds, frames / seconds);
    return 0;
}
