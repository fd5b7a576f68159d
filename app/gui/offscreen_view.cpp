/*
 * Draws a scene into a framebuffer of a context bound to an offscreen surface. The constructor
 * stops at the first step that fails and leaves the reason in problem_; from then on setScene,
 * draw, finish and picture do nothing, and readBack only sizes its buffers.
 */
#include "offscreen_view.h"

#include "view_gl.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

namespace vellomar::gui {

OffscreenView::OffscreenView(int width, int height) : width_(width), height_(height) {
    context_.setFormat(viewFormat());
    if (!context_.create()) {
        problem_ = QStringLiteral("no OpenGL context on this display");
        return;
    }
    // The surface takes the format the context really got, which can differ from the one
    // requested, so that makeCurrent finds the two compatible.
    surface_.setFormat(context_.format());
    surface_.create();
    if (!context_.makeCurrent(&surface_)) {
        problem_ = QStringLiteral("the OpenGL context cannot be made current");
        return;
    }
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    if (!framebuffer_->isValid()) problem_ = QStringLiteral("no framebuffer of %1 x %2").arg(width).arg(height);
    else if (!renderer_.initialize()) problem_ = renderer_.problem();
}

OffscreenView::~OffscreenView() {
    if (!context_.isValid()) return;
    context_.makeCurrent(&surface_);
    renderer_.release();
    framebuffer_.reset(); // the renderer's programs go with the context still current
}

void OffscreenView::setScene(const ViewScene& scene) {
    if (!problem_.isEmpty()) return;
    context_.makeCurrent(&surface_);
    renderer_.setScene(scene);
}

void OffscreenView::draw(const ViewCamera& camera, bool markers) {
    if (!problem_.isEmpty()) return;
    context_.makeCurrent(&surface_);
    framebuffer_->bind();
    context_.extraFunctions()->glViewport(0, 0, width_, height_);
    renderer_.draw(camera, static_cast<double>(width_) / height_, markers);
}

void OffscreenView::finish() {
    if (problem_.isEmpty()) context_.extraFunctions()->glFinish();
}

void OffscreenView::readBack(std::vector<uint32_t>& colours, std::vector<float>& depths) {
    // Sized even when the view cannot draw, so the caller finds width x height entries in both:
    // 640 x 480 gives 307200.
    colours.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    depths.resize(colours.size());
    if (!problem_.isEmpty()) return;
    context_.makeCurrent(&surface_);
    framebuffer_->bind();
    QOpenGLExtraFunctions* gl = context_.extraFunctions();
    // A colour and a depth take four bytes each, so rows aligned to 4 have no padding and fill the
    // vectors exactly.
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, colours.data());
    gl->glReadPixels(0, 0, width_, height_, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
}

void OffscreenView::moveTo(QThread* thread) {
    // Qt moves a context only from the thread it belongs to, and not while it is current in
    // another, so the present owner makes this call.
    context_.doneCurrent();
    context_.moveToThread(thread);
}

QImage OffscreenView::picture() {
    if (!problem_.isEmpty()) return {};
    context_.makeCurrent(&surface_);
    return framebuffer_->toImage();
}

} // namespace vellomar::gui
