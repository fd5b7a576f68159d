#pragma once

#include "view/view_camera.h"
#include "view/view_scene.h"

#include <QOpenGLExtraFunctions>
#include <QString>

#include <vector>

namespace vellomar::gui {

// Draws a ViewScene with OpenGL 3.3 core or OpenGL ES 3 into the current framebuffer's viewport:
// its meshes shaded by a light from the camera (both sides of a face alike, as DXF faces face
// either way), its blocks placed, and, when asked, markers where the drawing's camera (yellow,
// pointing at its target) and lights (orange) stand. The projection is POV-Ray's camera (the
// picture spans the camera's angle across), so the view frames what the render frames. Every call
// needs the context it was initialised in to be current.
class ViewRenderer : protected QOpenGLExtraFunctions {
public:
    ViewRenderer() = default;
    ~ViewRenderer();
    ViewRenderer(const ViewRenderer&) = delete;
    ViewRenderer& operator=(const ViewRenderer&) = delete;

    // Compiles the shaders; false, with the reason in problem(), when the context cannot.
    bool initialize();
    QString problem() const { return problem_; }

    // Uploads the scene's meshes and places its blocks; the scene is not kept.
    void setScene(const ViewScene& scene);
    // Clears to the background and draws; `aspect` is the picture's width over height.
    void draw(const ViewCamera& camera, double aspect, bool markers);
    // Frees what the scene took on the GPU.
    void release();

    size_t triangles() const { return triangles_; }

    // The background, as the full output's scene has it: rgb <0.26, 0.29, 0.34>.
    static constexpr float kBackground[3] = {0.26f, 0.29f, 0.34f};

private:
    struct GpuMesh {
        unsigned vao = 0, buffer = 0, indexBuffer = 0;
        int indexCount = 0;
        Vec3 origin;
        bool flat = true; // no corner has a normal: each triangle is shaded as its plane
    };
    struct MeshProgram {
        unsigned id = 0;
        int projection = -1, modelView = -1, normalMatrix = -1, inherited = -1, light = -1;
    };

    unsigned compile(unsigned kind, const char* source);
    unsigned link(const char* vertex, const char* fragment);
    MeshProgram meshProgram(const char* vertex, const char* fragment);
    void drawMeshes(const MeshProgram& program, bool flat, const Matrix4& view, const Matrix4& projection);
    void drawMarkers(const Matrix4& viewProjection);
    void depthRange(const ViewCamera& camera, double& near, double& far) const;

    bool ready_ = false;
    QString problem_;
    MeshProgram smooth_, flat_;
    unsigned lineProgram_ = 0;
    int lineMvpAt_ = -1, lineColourAt_ = -1;
    unsigned lineVao_ = 0, lineBuffer_ = 0;
    std::vector<GpuMesh> meshes_;
    std::vector<ViewInstance> instances_;
    std::vector<ViewMarker> markers_;
    Extents extents_;
    size_t triangles_ = 0;
};

} // namespace vellomar::gui
