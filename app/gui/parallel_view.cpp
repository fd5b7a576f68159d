/*
 * Splits a scene among offscreen views, each drawing its slice in its own thread, and joins their
 * pictures by depth. runEverywhere hands out a job by raising generation_, then waits until the
 * workers have counted pending_ down to 0. The slices given out by setScene stay in the views for
 * the render calls that follow. mutex_ guards the job's state, and changed_ signals both its start
 * and its end.
 */
#include "parallel_view.h"

#include <QThread>

#include <algorithm>
#include <cstring>

namespace vellomar::gui {

// Half the ideal thread count, kept within 1 to 4: 1 thread gives 1 part, 6 give 3, 16 give 4.
int viewParts() { return std::clamp(QThread::idealThreadCount() / 2, 1, 4); }

struct ParallelView::Worker {
    std::unique_ptr<OffscreenView> view;
    QThread* thread = nullptr;
    std::vector<uint32_t> colours;
    std::vector<float> depths;
};

ParallelView::ParallelView(int width, int height, int parts) : width_(width), height_(height) {
    QThread* home = QThread::currentThread();
    for (int i = 0; i < parts; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->view = std::make_unique<OffscreenView>(width, height);
        if (!worker->view->problem().isEmpty()) {
            problem_ = worker->view->problem();
            return;
        }
        // The Worker keeps its heap address when its unique_ptr moves into workers_, so the thread
        // can hold this pointer.
        Worker* self = worker.get();
        worker->thread = QThread::create([this, self, i, home] {
            unsigned seen = 0;
            for (;;) {
                std::function<void(Worker&, int)> job;
                {
                    std::unique_lock lock(mutex_);
                    // Comparing with the last generation taken runs each job once per worker; the
                    // wake-up that ends a job sends it back to waiting.
                    changed_.wait(lock, [&] { return stopping_ || generation_ != seen; });
                    if (stopping_) break;
                    seen = generation_;
                    job = job_;
                }
                job(*self, i);
                std::lock_guard lock(mutex_);
                if (--pending_ == 0) changed_.notify_all();
            }
            self->view->moveTo(home); // deleted in the window's thread
        });
        // Comes before start(), while this thread still owns the context and can give it away.
        worker->view->moveTo(worker->thread);
        worker->thread->start();
        workers_.push_back(std::move(worker));
    }
}

ParallelView::~ParallelView() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& worker : workers_) {
        worker->thread->wait();
        delete worker->thread;
    }
}

void ParallelView::runEverywhere(const std::function<void(Worker&, int)>& job) {
    std::unique_lock lock(mutex_);
    job_ = job;
    pending_ = static_cast<int>(workers_.size());
    ++generation_;
    changed_.notify_all();
    // Waiting releases the mutex for the workers. Returning only at 0 keeps the caller's locals,
    // which the jobs capture by reference, alive long enough.
    changed_.wait(lock, [&] { return pending_ == 0; });
}

void ParallelView::setScene(const ViewScene& scene) {
    if (!problem_.isEmpty()) return;
    const int parts = static_cast<int>(workers_.size());
    runEverywhere([&scene, parts](Worker& worker, int part) { worker.view->setScene(sliceOf(scene, part, parts)); });
    triangles_ = 0;
    for (auto& worker : workers_) triangles_ += worker->view->triangles();
}

QImage ParallelView::render(const ViewCamera& camera, bool markers) {
    if (!problem_.isEmpty()) return {};
    runEverywhere([&camera, markers](Worker& worker, int part) {
        worker.view->draw(camera, markers && part == 0);
        worker.view->readBack(worker.colours, worker.depths);
    });
    // The nearest of the parts at every pixel; rows from the bottom, as OpenGL gives them.
    QImage picture(width_, height_, QImage::Format_RGBA8888);
    const size_t row = static_cast<size_t>(width_);
    std::vector<float> nearest = workers_.front()->depths;
    std::vector<uint32_t> shown = workers_.front()->colours;
    for (size_t w = 1; w < workers_.size(); ++w) {
        const Worker& other = *workers_[w];
        // Depths 0.4 in part 0 and 0.3 in part 1 show part 1; equal depths keep the earlier part.
        for (size_t i = 0; i < nearest.size(); ++i)
            if (other.depths[i] < nearest[i]) {
                nearest[i] = other.depths[i];
                shown[i] = other.colours[i];
            }
    }
    for (int y = 0; y < height_; ++y)
        std::memcpy(picture.scanLine(height_ - 1 - y), shown.data() + static_cast<size_t>(y) * row, row * 4);
    return picture;
}

} // namespace vellomar::gui
