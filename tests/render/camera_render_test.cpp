#include "output/camera_drawings.h"
#include "support/processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vellomar::testing {
namespace {

// The test's own scene around the converted include file, with geometry of its own, so that what the
// camera sees changes visibly from one view to the next.
const char* const kScene = "#version 3.7;\n"
                           "global_settings { assumed_gamma 1.0 }\n"
                           "#include \"house.inc\"\n"
                           "light_source { <20, 40, -30> color rgb 1 }\n"
                           "plane { y, 0 pigment { checker color rgb 1 color rgb 0.2 } }\n"
                           "sphere { <0, 1, 0>, 1 pigment { color rgb <1, 0.3, 0.2> } }\n"
                           "box { <2, 0, 2>, <3, 2, 3> pigment { color rgb <0.2, 0.5, 1> } }\n"
                           "object { defaultobject }\n"
                           "camera { RayXCam }\n";

const std::vector<std::string> kCamera{"-6", "-8", "4", "0", "0", "0", "0", "0", "1", "50"};

std::string format(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A camera circling the scene, one point per frame, and a target that wanders along the drawing's x.
std::vector<Point> orbit(int frames) {
    std::vector<Point> points;
    for (int k = 0; k < frames; ++k) {
        double a = 2 * M_PI * k / frames;
        points.push_back({format(8 * std::cos(a)), format(8 * std::sin(a)), format(3 + 0.1 * k)});
    }
    return points;
}

std::vector<Point> targets(int frames) {
    std::vector<Point> points;
    for (int k = 0; k < frames; ++k) points.push_back({format(0.05 * k), "0", "1"});
    return points;
}

void renderCleanly(RunFixture& run, const std::vector<std::string>& extraOptions = {}) {
    writeFile(run.dir.file("house.pov"), kScene);
    ProcessResult render = renderWithPovray(run.dir.path().string(), "house.pov", extraOptions);
    EXPECT_TRUE(renderedCleanly(render)) << render.err << "\n" << run.file("house.inc");
}

TEST(CameraRender, CameraWithTargetPointRenders) {
    RunFixture run;
    run.convert(drawing({cameraEntity(kCamera), targetPoint({"0", "0", "1"})}));
    renderCleanly(run);
}

TEST(CameraRender, CameraWithoutTargetRenders) {
    RunFixture run;
    run.convert(drawing({cameraEntity({"0", "-8", "1", "0", "0", "0", "0", "0", "1", "0", "right x*4/3"})}));
    renderCleanly(run);
}

// The extra statements that pass the check, with the angles their cameras take.
TEST(CameraRender, EveryKindOfExtraStatementRenders) {
    const struct {
        const char* statement;
        const char* angle;
    } cases[] = {
        {"orthographic", "179"}, {"fisheye", "270"}, {"ultra_wide_angle", "200"}, {"omnimax", "0"},
        {"panoramic", "190"},    {"spherical", "360"}, {"cylinder 3", "120"}, {"direction 2.5e-1*(y + -x)", "60"},
        {"up z*3/4", "45"},
    };
    for (const auto& c : cases) {
        RunFixture run;
        ASSERT_TRUE(run.convert(drawing({cameraEntity({"0", "-8", "1", "0", "0", "0", "0", "0", "1", c.angle,
                                                       c.statement}),
                                         targetPoint({"0", "0", "1"})}))
                        .completed);
        SCOPED_TRACE(c.statement);
        renderCleanly(run);
    }
}

// Frames 1 to 3 of a 24-frame flight, rendered through the written settings file from the scene's
// folder, so that the macro finds its path files by name: each frame shows its own point.
TEST(CameraRender, AnimationFramesFollowThePaths) {
    RunFixture run;
    run.convert(drawing({cameraEntity(kCamera), pathPolyline("cpath", "24", orbit(24)),
                         pathPolyline("tpath", "24", targets(24)),
                         pathPolyline("svpath", "24", std::vector<Point>(24, {"0", "0.1", "1"}))}));
    writeFile(run.dir.file("house.pov"), kScene);
    ProcessResult render = runProcess(
        {"povray", "house.ini", "+Oframe.png", "+W64", "+H48", "-D", "+WT1", "-V", "+SF1", "+EF3"},
        run.dir.path().string());
    ASSERT_TRUE(renderedCleanly(render)) << render.err;

    std::vector<std::string> frames;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir.path()))
        if (entry.path().extension() == ".png") frames.push_back(entry.path().filename().string());
    std::sort(frames.begin(), frames.end());
    ASSERT_EQ(frames, (std::vector<std::string>{"frame01.png", "frame02.png", "frame03.png"}));
    std::string first = run.file(frames[0]), second = run.file(frames[1]), third = run.file(frames[2]);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
}

// Rendered as a still, without the settings file, the animated scene shows its first frame.
TEST(CameraRender, AnimatedSceneRendersAsAStill) {
    RunFixture run;
    run.convert(drawing({pathPolyline("cpath", "3", orbit(3)), pathPolyline("tpath", "3", targets(3))}));
    renderCleanly(run);
}

} // namespace
} // namespace vellomar::testing
