// view_bench: frames a second of the window's 3D view on a drawing of a million triangles, drawn
// offscreen at 800 x 600 as the window draws it (in parts side by side, each with the window's
// renderer) while the camera orbits. Under Xvfb with Mesa's software renderer (llvmpipe):
//   tests/gui/under_xvfb.sh build-release/app/gui/view_bench [TRIANGLES [FRAMES [PARTS]]]
// The drawing is a terrain of faces (terrainScene: a cell each, two triangles), built through the
// view's scene builder as a conversion builds it.
#include "parallel_view.h"

#include "view/terrain_scene.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace vellomar;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const size_t triangles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 100;
    // The parts drawn side by side, as the window does (ParallelView); 1 draws in one context.
    const int parts = argc > 3 ? std::atoi(argv[3]) : vellomar::gui::viewParts();
    constexpr int kWidth = 800, kHeight = 600;
    vellomar::gui::ParallelView view(kWidth, kHeight, parts);
    if (!view.problem().isEmpty()) {
        std::fprintf(stderr, "view_bench: %s\n", view.problem().toLocal8Bit().constData());
        return 1;
    }
    const ViewScene scene = terrainScene(triangles);
    view.setScene(scene);
    ViewCamera camera = framedCamera(frameStandardView(StandardView::IsoSE, scene.extents), 4.0 / 3);
    for (int i = 0; i < 5; ++i) view.render(camera); // warm up: the driver compiles its code on first use
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        camera = orbited(camera, 360.0 / frames, 0);
        view.render(camera);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu triangles at %d x %d in %d part(s): %d frames in %.2f s, %.1f frames a second\n", view.triangles(),
                kWidth, kHeight, parts, frames, seconds, frames / seconds);
    return 0;
}
