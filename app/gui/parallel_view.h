#pragma once

#include "offscreen_view.h"

#include "view/view_camera.h"
#include "view/view_scene.h"

#include <QImage>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace vellomar::gui {

// The parts the window draws a large drawing in (ParallelView): four, or half the processors
// where there are fewer than eight (the rasterising threads want their share); and from how many
// triangles on.
int viewParts();
inline constexpr size_t kPartsFrom = 200'000;

// The 3D view drawn in parts side by side, off the screen: Mesa's software renderer sets up the
// triangles of one context on one thread, so a drawing of a million triangles is split into as
// many parts as there are workers, each drawn in a context of its own on a thread of its own (its
// rasterising threads shared), and the pictures put together pixel by pixel by their depths. The
// camera markers are drawn by the first part. Made and used in the window's thread.
class ParallelView {
public:
    ParallelView(int width, int height, int parts);
    ~ParallelView();
    ParallelView(const ParallelView&) = delete;
    ParallelView& operator=(const ParallelView&) = delete;

    QString problem() const { return problem_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setScene(const ViewScene& scene);
    size_t triangles() const { return triangles_; }
    // The picture of the whole scene, as OffscreenView draws it.
    QImage render(const ViewCamera& camera, bool markers = false);

private:
    struct Worker;
    // Runs `job` on every worker at once and waits for all of them.
    void runEverywhere(const std::function<void(Worker&, int)>& job);

    int width_, height_;
    QString problem_;
    size_t triangles_ = 0;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void(Worker&, int)> job_;
    unsigned generation_ = 0;
    int pending_ = 0;
    bool stopping_ = false;
};

} // namespace vellomar::gui
