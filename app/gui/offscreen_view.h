#pragma once

#include "view_renderer.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QString>

#include <memory>
#include <vector>

class QThread;

class QOpenGLFramebufferObject;

namespace vellomar::gui {

// The 3D view drawn into a framebuffer of its own, off the screen, with the window's renderer:
// for tests that compare it with POV-Ray's render, and for the benchmark.
class OffscreenView {
public:
    OffscreenView(int width, int height);
    ~OffscreenView();

    // Empty text when the view can draw; otherwise why not.
    QString problem() const { return problem_; }
    void setScene(const ViewScene& scene);
    size_t triangles() const { return renderer_.triangles(); }

    void draw(const ViewCamera& camera, bool markers = false);
    // Waits until what was drawn is done.
    void finish();
    // The picture drawn last, read back.
    QImage picture();
    // The picture and its depths (from 0 near to 1 far), row by row from the bottom, as OpenGL
    // reads them back.
    void readBack(std::vector<uint32_t>& colours, std::vector<float>& depths);

    // Draws from now on in `thread` (the context must be made current there): for views drawn
    // side by side. From there, back to the thread that made it before it is deleted.
    void moveTo(QThread* thread);

private:
    int width_, height_;
    QString problem_;
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    ViewRenderer renderer_;
};

} // namespace vellomar::gui
