/*
 * Builds the surface format for desktop OpenGL or OpenGL ES, and tests it by creating a trial
 * context with that same format.
 */
#include "view_gl.h"

#include <QGuiApplication>
#include <QOpenGLContext>

namespace vellomar::gui {

QSurfaceFormat viewFormat() {
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGLES) {
        format.setRenderableType(QSurfaceFormat::OpenGLES);
        format.setVersion(3, 0);
    } else {
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
    }
    return format;
}

bool openGlAvailable() {
    // The static runs the trial on the first call and keeps its answer.
    static const bool available = [] {
        QOpenGLContext context;
        context.setFormat(viewFormat());
        if (!context.create()) return false;
        // The created context may differ from the request, so its version is read back: 3.3 counts
        // as 33.
        const QSurfaceFormat made = context.format();
        const int version = made.majorVersion() * 10 + made.minorVersion();
        return context.isOpenGLES() ? version >= 30 : version >= 33;
    }();
    return available;
}

} // namespace vellomar::gui
