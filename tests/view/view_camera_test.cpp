#include "view/view_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// The view's camera: where the standard views stand, how the picture takes in the extents, and
// orbiting, panning and zooming as CAD does them.
namespace vellomar {
namespace {

Extents box(Vec3 min, Vec3 max) {
    Extents extents;
    extents.add(min);
    extents.add(max);
    return extents;
}

const Extents kBox = box({100, 50, 0}, {120, 60, 8});

// A drawing point on the picture, from -1 to 1 across (x) and up (y), and its depth (w).
struct Seen {
    double x, y, w;
};
Seen project(const ViewCamera& camera, double aspect, const Vec3& p) {
    const Matrix4 m = multiply(projectionMatrix(camera, aspect, 0.01, 1e6), viewMatrix(camera));
    double out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    return {out[0] / out[3], out[1] / out[3], out[3]};
}

Vec3 corner(const Extents& e, int i) {
    return {i & 1 ? e.max[0] : e.min[0], i & 2 ? e.max[1] : e.min[1], i & 4 ? e.max[2] : e.min[2]};
}

// The largest reach of the extents' corners across the picture, as a share of its half width or
// height; 1 touches the edge.
double reach(const ViewCamera& camera, double aspect, const Extents& extents) {
    double most = 0;
    for (int i = 0; i < 8; ++i) {
        const Seen s = project(camera, aspect, corner(extents, i));
        EXPECT_GT(s.w, 0) << "corner " << i << " behind the camera";
        most = std::max({most, std::fabs(s.x), std::fabs(s.y)});
    }
    return most;
}

void expectNear(const Vec3& a, const Vec3& b, double tolerance, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << what << " axis " << i;
}

TEST(ViewCamera, StandardViewsLookFromTheirSideAndTakeInTheExtents) {
    struct Case {
        StandardView view;
        Vec3 toCamera; // roughly
        Vec3 up;       // on the picture
    } cases[] = {
        {StandardView::Top, {0, 0, 1}, {0, 1, 0}},
        {StandardView::Front, {0, -1, 0}, {0, 0, 1}},
        {StandardView::Side, {1, 0, 0}, {0, 0, 1}},
        {StandardView::IsoSE, {1, -1, 1}, {0, 0, 1}},
        {StandardView::IsoSW, {-1, -1, 1}, {0, 0, 1}},
        {StandardView::IsoNE, {1, 1, 1}, {0, 0, 1}},
        {StandardView::IsoNW, {-1, 1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::string name(standardViewName(c.view));
        EXPECT_EQ(standardViewNamed(name), c.view);
        for (double aspect : {4.0 / 3, 16.0 / 9, 1.0, 0.5}) {
            const ViewCamera camera = framedCamera(frameStandardView(c.view, kBox), aspect);
            const Vec3 toCamera = camera.location - camera.target;
            const Vec3 expected = (length(toCamera) / length(c.toCamera)) * c.toCamera;
            expectNear(toCamera, expected, 1e-6 * length(toCamera), name + " direction");
            const ViewAxes axes = viewAxes(camera);
            EXPECT_GT(dot(axes.up, c.up), 0.5) << name << ": up on the picture";
            const double most = reach(camera, aspect, kBox);
            EXPECT_LT(most, 1) << name << " at " << aspect << ": the extents reach past the picture";
            EXPECT_GT(most, 0.7) << name << " at " << aspect << ": the extents fill too little of it";
        }
    }
    EXPECT_EQ(standardViewNamed("left"), std::nullopt);
    EXPECT_EQ(standardViewNamed("Top"), std::nullopt);
}

// Right on the picture is the drawing's east from the south, its north seen from the east: the
// picture is the drawing's, not its mirror image.
TEST(ViewCamera, ThePictureIsNoMirrorImage) {
    const ViewCamera front = framedCamera(frameStandardView(StandardView::Front, kBox), 4.0 / 3);
    EXPECT_LT(project(front, 4.0 / 3, {100, 55, 4}).x, project(front, 4.0 / 3, {120, 55, 4}).x);
    EXPECT_LT(project(front, 4.0 / 3, {110, 55, 0}).y, project(front, 4.0 / 3, {110, 55, 8}).y);
    const ViewCamera side = framedCamera(frameStandardView(StandardView::Side, kBox), 4.0 / 3);
    EXPECT_LT(project(side, 4.0 / 3, {110, 50, 4}).x, project(side, 4.0 / 3, {110, 60, 4}).x);
    const ViewCamera top = framedCamera(frameStandardView(StandardView::Top, kBox), 4.0 / 3);
    EXPECT_LT(project(top, 4.0 / 3, {100, 55, 4}).x, project(top, 4.0 / 3, {120, 55, 4}).x);
    EXPECT_LT(project(top, 4.0 / 3, {110, 50, 4}).y, project(top, 4.0 / 3, {110, 60, 4}).y);
}

// POV-Ray's angle spans the picture's width; its height spans as much less as the picture is wider.
TEST(ViewCamera, TheAngleSpansThePictureAcross) {
    const ViewCamera camera{{0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 90};
    // 90 degrees across: a point at depth 10 and 10 to the right is at the edge.
    EXPECT_NEAR(project(camera, 2.0, {10, 0, 0}).x, 1, 1e-12);
    EXPECT_NEAR(project(camera, 2.0, {0, 0, 5}).y, 1, 1e-12);
    EXPECT_NEAR(project(camera, 1.0, {0, 0, 10}).y, 1, 1e-12);
}

TEST(ViewCamera, FitAllKeepsTheDirectionAndTakesInTheExtents) {
    const ViewCamera start{{0, 0, 50}, {10, 10, 0}, {0, 0, 1}, 40};
    const ViewCamera fitted = fittedAll(start, kBox, 4.0 / 3);
    const Vec3 before = start.location - start.target, after = fitted.location - fitted.target;
    expectNear((1 / length(after)) * after, (1 / length(before)) * before, 1e-9, "direction");
    EXPECT_LT(reach(fitted, 4.0 / 3, kBox), 1);
    EXPECT_GT(reach(fitted, 4.0 / 3, kBox), 0.7);
    EXPECT_EQ(fittedAll(start, Extents{}, 4.0 / 3), start);
}

// Orbiting turns about the target with z upright, up to straight above or below; the distance stays.
TEST(ViewCamera, OrbitTurnsAboutTheTargetKeepingZUp) {
    const ViewCamera start = framedCamera(frameStandardView(StandardView::Front, kBox), 4.0 / 3);
    const double distance = length(start.location - start.target);
    const ViewCamera turned = orbited(start, 90, 0); // a quarter turn to the left: from the east
    EXPECT_EQ(turned.target, start.target);
    EXPECT_NEAR(length(turned.location - turned.target), distance, 1e-9 * distance);
    const Vec3 toCamera = (1 / distance) * (turned.location - turned.target);
    expectNear(toCamera, {1, 0, 0}, 1e-9, "from the east");
    const ViewCamera above = orbited(start, 0, 200); // clamped at straight above
    expectNear((1 / distance) * (above.location - above.target), {0, 0, 1}, 1e-9, "straight above");
    EXPECT_GT(dot(viewAxes(above).up, {0, 1, 0}), 0.99) << "north up, as the front view was turned";
    const ViewCamera back = orbited(orbited(start, 30, 20), -30, -20);
    expectNear(back.location, start.location, 1e-9 * distance, "there and back");
    EXPECT_NEAR(viewAxes(orbited(start, 45, 30)).right[2], 0, 1e-12) << "right stays level";
}

TEST(ViewCamera, PanMovesAcrossAndZoomKeepsThePointUnderTheCursor) {
    const double aspect = 4.0 / 3;
    const ViewCamera start = framedCamera(frameStandardView(StandardView::IsoSE, kBox), aspect);
    const ViewCamera moved = panned(start, 0.5, 0, aspect); // half a picture to the right
    EXPECT_NEAR(project(moved, aspect, start.target).x, -1, 1e-9);
    EXPECT_NEAR(project(moved, aspect, start.target).y, 0, 1e-9);
    const ViewCamera lifted = panned(start, 0, -0.25, aspect);
    EXPECT_NEAR(project(lifted, aspect, start.target).y, 0.5, 1e-9);

    const Vec3 p = start.target + 3.0 * viewAxes(start).right + 2.0 * viewAxes(start).up;
    const Seen under = project(start, aspect, p);
    const ViewCamera closer = zoomed(start, 0.5, under.x, under.y, aspect);
    EXPECT_NEAR(length(closer.location - closer.target), 0.5 * length(start.location - start.target), 1e-9);
    EXPECT_NEAR(project(closer, aspect, p).x, under.x, 1e-9);
    EXPECT_NEAR(project(closer, aspect, p).y, under.y, 1e-9);
}

TEST(ViewCamera, AnAimedCameraTakesInWhatLiesInFrontOfIt) {
    const Framing framing = frameAimed({200, -100, 80}, {0, 0, 0}, kBox);
    const ViewCamera camera = framedCamera(framing, 4.0 / 3);
    EXPECT_EQ(camera.location, (Vec3{200, -100, 80}));
    EXPECT_EQ(camera.target, (Vec3{0, 0, 0}));
    EXPECT_LT(reach(camera, 4.0 / 3, kBox), 1);
    // Among the extents no angle takes them in: the widest is 120 degrees.
    const Framing inside = frameAimed({110, 55, 4}, {0, 0, 0}, kBox);
    EXPECT_NEAR(framedAngle(inside, 1), 120, 1e-9);
    // Straight down, the drawing's y axis is up on the picture.
    const Framing down = frameAimed({0, 0, 100}, {0, 0, 0}, kBox);
    EXPECT_EQ(down.sky, (Vec3{0, 1, 0}));
}

TEST(ViewCamera, RequestsGiveTheirCameras) {
    EXPECT_EQ(requestedCamera(ViewRequest::exact({1, 2, 3}, {4, 5, 6}, {0, 0, 1}, 33), kBox, 2), (ViewCamera{{1, 2, 3}, {4, 5, 6}, {0, 0, 1}, 33}));
    EXPECT_EQ(requestedCamera(ViewRequest::of(StandardView::Top), kBox, 1.5), framedCamera(frameStandardView(StandardView::Top, kBox), 1.5));
}

} // namespace
} // namespace vellomar
