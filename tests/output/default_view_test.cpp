#include "output/camera_drawings.h"
#include "output/default_view.h"
#include "view/view_camera.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

// The view that the full output gives a drawing without a camera or lights of its own.
namespace vellomar::testing {
namespace {

// A vector of a camera line ("     location <x, z, y>"), back in the drawing's axes.
Vec3 drawingVector(const std::vector<std::string>& lines, std::string_view keyword) {
    for (const std::string& line : lines) {
        size_t at = line.find(keyword);
        if (at == std::string::npos) continue;
        double x, z, y;
        if (std::sscanf(line.c_str() + at + keyword.size(), " <%lf, %lf, %lf>", &x, &z, &y) == 3) return {x, y, z};
    }
    ADD_FAILURE() << "no " << keyword << " line";
    return {};
}

Extents box(Vec3 min, Vec3 max) {
    Extents extents;
    extents.add(min);
    extents.add(max);
    return extents;
}

// The tangents of the half angles across and up that the camera's angle line asks for: its field
// of view across is 2 atan(max(across, up * width / height)).
std::pair<double, double> reach(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        double across, up;
        if (std::sscanf(line.c_str(), "     angle degrees(2 * atan(max(%lf, %lf * image_width/image_height)))", &across,
                        &up) == 2)
            return {across, up};
    }
    ADD_FAILURE() << "no angle line";
    return {};
}

// Every corner of the extents lies inside the picture, whatever its width over height, seen from
// the east, the south and above.
TEST(DefaultView, TheCameraSeesTheWholeExtentsFromTheSouthEast) {
    struct Case {
        const char* name;
        Extents extents;
    } cases[] = {
        {"a box far from the origin", box({100, 50, 0}, {120, 60, 8})},
        {"a flat plan", box({-500, -200, 0}, {500, 200, 0})},
        {"a tall tower", box({0, 0, 0}, {1, 1, 50})},
        {"a line along y", box({0, -10, 0}, {0, 10, 0})},
        {"a single point", box({3, 4, 5}, {3, 4, 5})},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = defaultCamera(c.extents);
        const Vec3 location = drawingVector(lines, "location"), target = drawingVector(lines, "look_at");
        const Vec3 toCamera = location - target;
        EXPECT_GT(toCamera[0], 0) << c.name << ": east";
        EXPECT_LT(toCamera[1], 0) << c.name << ": south";
        EXPECT_GT(toCamera[2], 0) << c.name << ": above";
        EXPECT_NEAR(toCamera[0], -toCamera[1], 1e-6 * length(toCamera)) << c.name << ": south-east";
        const Vec3 forward = (-1 / length(toCamera)) * toCamera;
        const Vec3 right = (1 / length(cross(forward, {0, 0, 1}))) * cross(forward, {0, 0, 1});
        const Vec3 up = cross(right, forward);
        const auto [across, upward] = reach(lines);
        EXPECT_LE(across, std::tan(20 * std::numbers::pi / 180) + 1e-12) << c.name << ": 40 degrees at most at 4:3";
        for (double aspect : {4.0 / 3, 16.0 / 9, 3.0, 1.0, 0.5}) {
            const double tanAcross = std::max(across, upward * aspect), tanUp = tanAcross / aspect;
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner{i & 1 ? c.extents.max[0] : c.extents.min[0], i & 2 ? c.extents.max[1] : c.extents.min[1],
                                  i & 4 ? c.extents.max[2] : c.extents.min[2]};
                const Vec3 p = corner - location;
                const double depth = dot(p, forward);
                ASSERT_GT(depth, 0) << c.name << ": corner " << i << " behind the camera";
                EXPECT_LE(std::fabs(dot(p, right)) / depth, tanAcross * (1 + 1e-9)) << c.name << " at " << aspect << ": corner " << i << " across";
                EXPECT_LE(std::fabs(dot(p, up)) / depth, tanUp * (1 + 1e-9)) << c.name << " at " << aspect << ": corner " << i << " up";
            }
        }
    }
    EXPECT_TRUE(defaultCamera(Extents{}).empty());
    EXPECT_TRUE(defaultLights(Extents{}).empty());
}

// The lines of a chosen camera: a standard view as the default one is framed, with a sky line only
// where the drawing's z axis cannot be up; an aimed camera framing what it sees; an exact one with
// its own angle.
TEST(DefaultView, ChosenCamerasAreWrittenAsTheDefaultOneIs) {
    const Extents extents = box({100, 50, 0}, {120, 60, 8});
    ViewRequest iso;
    EXPECT_EQ(requestedCameraLines(iso, extents).front(), "// The drawing's extents seen from the south-east, above");
    EXPECT_EQ(requestedCameraLines(iso, extents), defaultCamera(extents));
    for (StandardView view : kStandardViews) {
        const ViewRequest request = ViewRequest::of(view);
        std::vector<std::string> lines = requestedCameraLines(request, extents);
        const Vec3 toCamera = drawingVector(lines, "location") - drawingVector(lines, "look_at");
        const Framing expected = frameStandardView(view, extents);
        EXPECT_NEAR(length(toCamera - (expected.location - expected.target)), 0, 1e-9) << standardViewName(view);
        const bool hasSky = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                                return line.starts_with("     sky ");
                            }) != lines.end();
        EXPECT_EQ(hasSky, view == StandardView::Top) << standardViewName(view);
        EXPECT_TRUE(requestedCameraLines(request, Extents{}).empty()) << "nothing drawn, nothing framed";
    }
    EXPECT_EQ(requestedCameraLines(ViewRequest::of(StandardView::Top), extents)[5], "     sky <0, 0, 1>") << "north up, in POV-Ray's axes";

    std::vector<std::string> lines = requestedCameraLines(ViewRequest::aimed({200, -100, 80}, {0, 0, 0}), extents);
    EXPECT_EQ(lines[2], "     location <200, 80, -100>");
    EXPECT_EQ(lines[5], "     look_at <0, 0, 0>");
    EXPECT_EQ(lines[4].rfind("     angle degrees(2 * atan(max(", 0), 0u) << lines[4];

    EXPECT_EQ(requestedCameraLines(ViewRequest::exact({1, 2, 3}, {1, 2, 0}, {0, 1, 0}, 37.5), Extents{}),
              (std::vector<std::string>{"// The chosen view", "camera {", "     location <1, 3, 2>",
                                        "     right x*image_width/image_height", "     angle 37.5",
                                        "     sky <0, 0, 1>", "     look_at <1, 0, 2>", "}",
                                        "background { color rgb <0.26, 0.29, 0.34> }"}));
}

// A face of the drawing, for the runs below.
const Lines kFace{"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
                  " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0"};
const Lines kLight = pointEntity({"0", "0", "0"}, xdata("light_source", {"5", "5", "5", "0", "0", "White"}));
const Lines kCamera = cameraEntity({"0", "-10", "2", "0", "0", "0", "0", "0", "1", "45", ""});

std::string drawing(const Lines& entities) {
    Lines all{"  0", "SECTION", "  2", "ENTITIES"};
    all = all + entities + Lines{"  0", "ENDSEC", "  0", "EOF"};
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

// The drawing's own camera and lights stay its own; the full output adds what is missing.
TEST(DefaultView, OnlyWhatTheDrawingLacksIsAdded) {
    struct Case {
        const char* name;
        Lines entities;
        bool basic;
        bool camera, lights; // added by the converter
    } cases[] = {
        {"neither camera nor light", kFace, false, true, true},
        {"its own camera", kFace + kCamera, false, false, true},
        {"its own light", kFace + kLight, false, true, false},
        {"both", kFace + kCamera + kLight, false, false, false},
        {"nothing drawn", Lines{}, false, false, false},
        {"the basic output", kFace, true, false, false},
    };
    for (const Case& c : cases) {
        RunFixture run;
        run.options.basicOutput = c.basic;
        run.convert(drawing(c.entities));
        std::string scene = run.file("house.pov");
        EXPECT_EQ(scene.find("// The drawing's extents seen from the south-east") != std::string::npos, c.camera)
            << c.name << "\n" << scene;
        EXPECT_EQ(scene.find("// A key light casting shadows") != std::string::npos, c.lights) << c.name << "\n" << scene;
    }
}

// A chosen camera stands in the scene instead of the default view, and instead of the drawing's own
// camera, which its include file still declares; the lights stay the drawing's or the default ones.
TEST(DefaultView, AChosenCameraReplacesTheDefaultAndTheDrawingsOwn) {
    struct Case {
        const char* name;
        Lines entities;
        bool ownCameraUsed, warned, lights;
    } cases[] = {
        {"without a camera", kFace, false, false, true},
        {"with its own camera", kFace + kCamera, false, true, true},
        {"nothing drawn, its own camera kept", kCamera, true, false, false},
    };
    for (const Case& c : cases) {
        RunFixture run;
        run.options.view = ViewRequest::of(StandardView::Top);
        run.convert(drawing(c.entities));
        std::string scene = run.file("house.pov");
        EXPECT_EQ(scene.find("camera { RayXCam }") != std::string::npos, c.ownCameraUsed) << c.name << "\n" << scene;
        EXPECT_EQ(scene.find("// The drawing's extents seen from above") != std::string::npos, !c.ownCameraUsed)
            << c.name << "\n" << scene;
        EXPECT_EQ(scene.find("south-east"), std::string::npos) << c.name;
        EXPECT_EQ(scene.find("// A key light casting shadows") != std::string::npos, c.lights) << c.name;
        EXPECT_EQ(run.host.warnings.size(), c.warned ? 1u : 0u) << c.name;
        if (c.warned) {
            EXPECT_NE(run.host.warnings[0].find("uses the chosen view instead"), std::string::npos);
        }
    }
}

} // namespace
} // namespace vellomar::testing
