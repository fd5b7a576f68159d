/*
 * Draws a scene's meshes and markers with OpenGL. initialize() builds the programs and the line
 * buffer, setScene() then uploads the meshes, and draw() can run for each frame after that; all
 * need a current context. Placed instances refer to uploaded meshes by index, so a mesh is stored
 * once however often it is placed. Meshes without normals go through a lighter program than the
 * others. Matrices are combined in doubles and narrowed to floats just before they reach the GPU.
 */
#include "view_renderer.h"

#include <QOpenGLContext>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vellomar::gui {
namespace {

// A corner as the GPU reads it: its position, its normal packed in ten bits a coordinate, and its
// colour as bytes (blue, green, red, alpha).
struct GpuCorner {
    float position[3];
    uint32_t normal;
    uint32_t colour;
};
// The attribute pointers in setScene use this struct's size and offsets: 12 bytes of position,
// then 4 and 4.
static_assert(sizeof(GpuCorner) == 20);

uint32_t packNormal(const std::array<float, 3>& n) {
    auto part = [](float v) {
        // Clamping and rounding give -511 to 511. The mask keeps ten bits of two's complement, so
        // a negative part cannot spill into its neighbours: 1 becomes 511, -1 becomes 513 and 0.5
        // becomes 256. The top two bits of the packed word stay zero.
        const int scaled = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
        return static_cast<uint32_t>(scaled) & 0x3FFu;
    };
    return part(n[0]) | (part(n[1]) << 10) | (part(n[2]) << 20);
}

// Colour bytes are stored blue first, so zyx restores red, green, blue. The fourth byte says
// whether the corner has a colour of its own; below half, the instance's inherited colour is used.
// The view-space position goes along so that the fragment stage can work out the plane of the
// triangle.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 normal;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
uniform mat4 modelView;
uniform mat3 normalMatrix;
uniform vec3 inherited;
out vec3 viewNormal;
out vec3 viewPosition;
out vec3 shade;
void main() {
    vec4 seen = modelView * vec4(position, 1.0);
    gl_Position = projection * seen;
    viewPosition = seen.xyz;
    viewNormal = normalMatrix * normal.xyz;
    shade = colour.w > 0.5 ? colour.zyx : inherited;
}
)";

// The same for meshes whose triangles are each shaded as their plane: no normals to carry, which
// the software renderer, whose vertex stage runs on one thread, feels.
const char* const kFlatVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
uniform mat4 modelView;
uniform vec3 inherited;
out vec3 viewPosition;
out vec3 shade;
void main() {
    vec4 seen = modelView * vec4(position, 1.0);
    gl_Position = projection * seen;
    viewPosition = seen.xyz;
    shade = colour.w > 0.5 ? colour.zyx : inherited;
}
)";

const char* const kFlatFragment = R"(
in vec3 viewPosition;
in vec3 shade;
uniform vec3 light;
out vec4 pixel;
void main() {
    float lit = abs(dot(normalize(cross(dFdx(viewPosition), dFdy(viewPosition))), light));
    pixel = vec4(shade * (0.3 + 0.7 * lit), 1.0);
}
)";

// Interpolation between corners shortens normals, so they are normalized again for each pixel.
const char* const kMeshFragment = R"(
in vec3 viewNormal;
in vec3 viewPosition;
in vec3 shade;
uniform vec3 light;
out vec4 pixel;
void main() {
    // Without a normal of its own a triangle is shaded as its plane.
    vec3 n = dot(viewNormal, viewNormal) > 1e-4 ? normalize(viewNormal)
                                                : normalize(cross(dFdx(viewPosition), dFdy(viewPosition)));
    float lit = abs(dot(n, light));
    pixel = vec4(shade * (0.3 + 0.7 * lit), 1.0);
}
)";

const char* const kLineVertex = R"(
layout(location = 0) in vec3 position;
uniform mat4 mvp;
void main() { gl_Position = mvp * vec4(position, 1.0); }
)";

const char* const kLineFragment = R"(
uniform vec3 colour;
out vec4 pixel;
void main() { pixel = vec4(colour, 1.0); }
)";

// Keeps the element order, which is column-major as GL expects it.
std::array<float, 16> toFloats(const Matrix4& m) {
    std::array<float, 16> out;
    for (size_t i = 0; i < 16; ++i) out[i] = static_cast<float>(m[i]);
    return out;
}

// The matrix that turns normals of the map's space into view space: the inverse transpose of the
// linear part of view times map (false for a map that flattens space).
bool normalMatrix(const Matrix4& viewMap, std::array<float, 9>& out) {
    double a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = viewMap[static_cast<size_t>(c * 4 + r)];
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // The negated test also refuses a determinant that is NaN.
    if (!(std::fabs(det) > 1e-300)) return false;
    // The inverse transpose is the cofactor matrix over the determinant; column-major for GL.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Taking the next two rows and columns cyclically builds the cofactor's sign in. For r
            // = 0, c = 1 it gives a[1][2] * a[2][0] - a[1][0] * a[2][2], already the negated
            // minor.
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            const double cofactor = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
            out[static_cast<size_t>(c * 3 + r)] = static_cast<float>(cofactor / det);
        }
    return true;
}

// The bits of i choose the maximum for x, y and z, so 0 to 7 visit all eight corners: 5 is maximum
// x, minimum y, maximum z.
Vec3 corner(const Extents& e, int i) {
    return {i & 1 ? e.max[0] : e.min[0], i & 2 ? e.max[1] : e.min[1], i & 4 ? e.max[2] : e.min[2]};
}

} // namespace

// GL names can be deleted only with a context current, so the owner makes the context current
// before destroying the renderer.
ViewRenderer::~ViewRenderer() {
    if (!ready_ || !QOpenGLContext::currentContext()) return;
    release();
    glDeleteBuffers(1, &lineBuffer_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteProgram(smooth_.id);
    glDeleteProgram(flat_.id);
    glDeleteProgram(lineProgram_);
}

// Returns 0 on failure and leaves the compiler's log in problem_. The header goes in as a separate
// first string because #version must come before any other code; the shader bodies are thus shared
// by desktop GL and ES.
unsigned ViewRenderer::compile(unsigned kind, const char* source) {
    const bool es = QOpenGLContext::currentContext()->isOpenGLES();
    const char* header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const char* sources[] = {header, source};
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        problem_ = QStringLiteral("the 3D view's shaders do not compile: %1").arg(QString::fromUtf8(log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned ViewRenderer::link(const char* vertex, const char* fragment) {
    const unsigned v = compile(GL_VERTEX_SHADER, vertex), f = compile(GL_FRAGMENT_SHADER, fragment);
    if (!v || !f) return 0;
    const unsigned program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // A shader attached to a program is only marked here and goes away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        problem_ = QStringLiteral("the 3D view's shaders do not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A uniform the program lacks gets location -1, as normalMatrix does in the flat program; GL
// ignores writes to -1.
ViewRenderer::MeshProgram ViewRenderer::meshProgram(const char* vertex, const char* fragment) {
    MeshProgram program;
    program.id = link(vertex, fragment);
    if (!program.id) return program;
    program.projection = glGetUniformLocation(program.id, "projection");
    program.modelView = glGetUniformLocation(program.id, "modelView");
    program.normalMatrix = glGetUniformLocation(program.id, "normalMatrix");
    program.inherited = glGetUniformLocation(program.id, "inherited");
    program.light = glGetUniformLocation(program.id, "light");
    return program;
}

// Calling it again after success does nothing. ready_ is set last, so after a failure setScene()
// does nothing and draw() only clears the picture.
bool ViewRenderer::initialize() {
    if (ready_) return true;
    if (!QOpenGLContext::currentContext()) {
        problem_ = QStringLiteral("there is no OpenGL context");
        return false;
    }
    initializeOpenGLFunctions();
    smooth_ = meshProgram(kMeshVertex, kMeshFragment);
    flat_ = meshProgram(kFlatVertex, kFlatFragment);
    lineProgram_ = link(kLineVertex, kLineFragment);
    if (!smooth_.id || !flat_.id || !lineProgram_) return false;
    lineMvpAt_ = glGetUniformLocation(lineProgram_, "mvp");
    lineColourAt_ = glGetUniformLocation(lineProgram_, "colour");
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineBuffer_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call, so drawMarkers() only has to
    // refill that buffer.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

// Frees the meshes but keeps the programs and the line buffer, so another scene can be uploaded
// straight after. The context must be current.
void ViewRenderer::release() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.buffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    meshes_.clear();
    instances_.clear();
    triangles_ = 0;
}

void ViewRenderer::setScene(const ViewScene& scene) {
    // A scene given before initialize() has succeeded is not kept, so it has to be given again
    // afterwards.
    if (!ready_) return;
    release();
    std::vector<GpuCorner> corners;
    for (const ViewMesh& mesh : scene.meshes) {
        GpuMesh gpu;
        gpu.origin = mesh.origin;
        gpu.indexCount = static_cast<int>(mesh.indices.size());
        // One nonzero normal is enough to send the whole mesh to the smooth program, whose shader
        // still handles the corners without one.
        gpu.flat = std::all_of(mesh.normals.begin(), mesh.normals.end(),
                               [](const std::array<float, 3>& n) { return n[0] == 0 && n[1] == 0 && n[2] == 0; });
        corners.resize(mesh.positions.size());
        // Positions, normals and colours run in parallel: entry i of each describes the same
        // corner, so the three lists must be equally long.
        for (size_t i = 0; i < corners.size(); ++i) {
            std::memcpy(corners[i].position, mesh.positions[i].data(), sizeof corners[i].position);
            corners[i].normal = packNormal(mesh.normals[i]);
            corners[i].colour = mesh.colours[i];
        }
        glGenVertexArrays(1, &gpu.vao);
        glBindVertexArray(gpu.vao);
        glGenBuffers(1, &gpu.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<qsizetype>(corners.size() * sizeof(GpuCorner)), corners.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &gpu.indexBuffer);
        // The index buffer binding belongs to the vertex array, so it is made while that array is
        // bound and comes back with it in drawMeshes().
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<qsizetype>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuCorner), nullptr);
        glEnableVertexAttribArray(1);
        // GL_TRUE scales the ten-bit parts back, 511 to 1.0. GL before 4.2 may read a stored 0 as
        // 1/1023; three such parts have a squared length near 3e-6, well under the shader's 1e-4
        // limit for having a normal.
        glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(GpuCorner),
                              reinterpret_cast<const void*>(offsetof(GpuCorner, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuCorner),
                              reinterpret_cast<const void*>(offsetof(GpuCorner, colour)));
        glBindVertexArray(0);
        // Each scene mesh gets an entry here, in order, because the instances find their mesh by
        // its index.
        meshes_.push_back(gpu);
    }
    instances_ = placedMeshes(scene);
    triangles_ = triangleCount(scene, instances_);
    markers_ = scene.markers;
    extents_ = scene.extents;
}

// Near and far planes around what the camera sees: the extents and the markers.
void ViewRenderer::depthRange(const ViewCamera& camera, double& near, double& far) const {
    const ViewAxes axes = viewAxes(camera);
    // Starting high at 0 means that points behind the camera never raise it. The box's corners are
    // enough, since depth along a straight direction is greatest and least at corners.
    double low = 1e300, high = 0;
    auto see = [&](const Vec3& p) {
        const double depth = dot(p - camera.location, axes.forward);
        low = std::min(low, depth);
        high = std::max(high, depth);
    };
    if (!extents_.empty())
        for (int i = 0; i < 8; ++i) see(corner(extents_, i));
    for (const ViewMarker& marker : markers_) see(marker.position);
    // The margin keeps the farthest point from being clipped. With everything behind the camera,
    // far is simply 1.
    far = high > 0 ? high * 1.05 + 1e-6 : 1;
    // For depths 10 to 100, far is about 105 and near 9.5. With the camera inside the drawing low
    // may be negative; near then becomes far * 1e-5, about 0.00105, since a perspective needs it
    // above zero and a smaller one would waste the depth buffer's precision.
    near = std::max(low * 0.95, far * 1e-5);
}

void ViewRenderer::draw(const ViewCamera& camera, double aspect, bool markers) {
    // Clearing comes before the ready test, so the background appears even when nothing can be
    // drawn.
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;
    glEnable(GL_DEPTH_TEST);
    // Both sides of a triangle are shaded, so none is dropped for its winding.
    glDisable(GL_CULL_FACE);
    double near, far;
    depthRange(camera, near, far);
    const Matrix4 view = viewMatrix(camera);
    const Matrix4 projection = projectionMatrix(camera, aspect, near, far);
    const Matrix4 viewProjection = multiply(projection, view);

    // Each program takes its own meshes in one pass, which saves switching programs between
    // instances; the depth test sorts out what hides what.
    drawMeshes(flat_, true, view, projection);
    drawMeshes(smooth_, false, view, projection);
    glBindVertexArray(0);
    if (markers && !markers_.empty()) drawMarkers(viewProjection);
}

void ViewRenderer::drawMeshes(const MeshProgram& program, bool flat, const Matrix4& view, const Matrix4& projection) {
    glUseProgram(program.id);
    // The light comes from behind the viewer's right shoulder.
    const float light[3] = {0.267f, 0.445f, 0.855f};
    glUniform3fv(program.light, 1, light);
    const std::array<float, 16> projected = toFloats(projection);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, projected.data());
    for (const ViewInstance& instance : instances_) {
        const GpuMesh& mesh = meshes_[instance.mesh];
        if (mesh.flat != flat) continue;
        // Corners are stored relative to the mesh's origin, so the origin is added first and the
        // instance's map applied after. Joining this with the view in doubles lets large
        // coordinates cancel before narrowing: near 5,000,000 a float moves in steps of 0.5, which
        // would make fine detail jump.
        const Matrix4 model = multiply(affineMatrix(instance.map), affineMatrix(Affine::translation(mesh.origin)));
        const Matrix4 modelView = multiply(view, model);
        std::array<float, 9> normals;
        if (!normalMatrix(modelView, normals)) continue; // a map that flattens space draws nothing
        const std::array<float, 16> seen = toFloats(modelView);
        glUniformMatrix4fv(program.modelView, 1, GL_FALSE, seen.data());
        if (!flat) glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normals.data());
        // A corner that inherits its colour where nothing gives one is white, as in CAD.
        const uint32_t c = instance.colour == kInheritedColour ? 0xFFFFFFu : instance.colour;
        // The colour holds red in bits 16 to 23, green in 8 to 15 and blue below: 0xFF8000 gives
        // 1.0, 0.502, 0.
        glUniform3f(program.inherited, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

void ViewRenderer::drawMarkers(const Matrix4& viewProjection) {
    // Markers are sized to the drawing: a diagonal of 500 gives 20. The floor keeps a drawing that
    // is a single point from giving size zero.
    const double size = extents_.empty() ? 1 : std::max(length(extents_.max - extents_.min) * 0.04, 1e-6);
    for (const ViewMarker& marker : markers_) {
        std::vector<Vec3> points;
        if (marker.kind == ViewMarker::Kind::Light) {
            // A star of three crossing lines.
            for (int axis = 0; axis < 3; ++axis) {
                Vec3 d{0, 0, 0};
                d[static_cast<size_t>(axis)] = size;
                points.push_back(marker.position - d);
                points.push_back(marker.position + d);
            }
        } else {
            // A pyramid from the camera towards what it looks at.
            Vec3 toward = marker.aim - marker.position;
            // A camera that aims at its own position has no direction, so +y stands in.
            if (length(toward) < 1e-12) toward = {0, 1, 0};
            const ViewAxes axes = viewAxes(-1.0 * toward, {0, 0, 1});
            const Vec3 base = marker.position + (1.5 * size) * axes.forward;
            // The base is 2 by 1.5 sizes, a 4:3 picture.
            const Vec3 corners[4] = {base + size * axes.right + (0.75 * size) * axes.up,
                                     base - size * axes.right + (0.75 * size) * axes.up,
                                     base - size * axes.right - (0.75 * size) * axes.up,
                                     base + size * axes.right - (0.75 * size) * axes.up};
            // Each turn adds one edge from the tip and one side of the base; the modulo closes the
            // base from corner 3 back to 0.
            for (int i = 0; i < 4; ++i) {
                points.push_back(marker.position);
                points.push_back(corners[i]);
                points.push_back(corners[i]);
                points.push_back(corners[(i + 1) % 4]);
            }
            points.push_back(marker.position);
            points.push_back(marker.aim);
        }
        std::vector<float> flat;
        for (const Vec3& p : points)
            for (double v : p) flat.push_back(static_cast<float>(v));
        glUseProgram(lineProgram_);
        const std::array<float, 16> mvp = toFloats(viewProjection);
        glUniformMatrix4fv(lineMvpAt_, 1, GL_FALSE, mvp.data());
        if (marker.kind == ViewMarker::Kind::Light) glUniform3f(lineColourAt_, 1.0f, 0.6f, 0.1f);
        else glUniform3f(lineColourAt_, 1.0f, 0.9f, 0.2f);
        glBindVertexArray(lineVao_);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
        // Each marker replaces the buffer's whole content, so one buffer serves them all.
        glBufferData(GL_ARRAY_BUFFER, static_cast<qsizetype>(flat.size() * sizeof(float)), flat.data(), GL_STREAM_DRAW);
        // The count is in points, two a line: 6 for a light, 18 for a camera with its line of
        // sight.
        glDrawArrays(GL_LINES, 0, static_cast<int>(points.size()));
    }
    glBindVertexArray(0);
}

} // namespace vellomar::gui
