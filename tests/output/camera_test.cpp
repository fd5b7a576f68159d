/*
 * Tests the camera that a conversion declares at the end of the object include file, from the
 * entity's item list to the finished POV-Ray text. The list goes through readCamera and setCamera
 * into a ConversionState, and buildCamera then combines that state with the target point and the
 * path flags. The BuildCamera and SetCamera tests fill the state by hand, while the CameraRun
 * tests convert whole drawings and so also cover counting, error positions, the check of camera
 * against target in each frame, and the reset between runs.
 */
#include "output/camera.h"
#include "output/scene_files.h"

#include "output/camera_drawings.h"
#include "run/conversion_state.h"
#include "foundation/errors.h"
#include "support/expect_failure.h"

#include <gtest/gtest.h>

#include <optional>

namespace vellomar {
namespace {

using testing::expectFailure;

using testing::RunFixture;
using testing::cameraEntity;
using testing::drawing;
using testing::includeTail;
using testing::lineOf;
using testing::pathPolyline;
using testing::targetPoint;

// The entity type comes first, because error messages name it, then x, y and z as text. POV-Ray's
// y is the drawing's z, so 1, 2, 3 is written as look_at <1, 3, 2>.
const TargetPoint kTargetAt123{"POINT", "1", "2", "3"};

// Location 0 -10 2, three unused items, sky 0 0 1, angle 45, no extra statement.
const std::string kCamera = "camera,{,0,-10,2,7,8,9,0,0,1,45,},  0";

// One row of the table below: what the drawing supplied, and the camera block that must come out.
// A row without a list stands for a drawing that has paths or a target point but no camera entity.
struct CameraCase {
    const char* name;
    std::optional<std::string> cameraList; // the camera entity's list, if there is one
    bool cameraPath, skyPath, targetPath, target;
    const char* expected;
};

// The rows fix the order of the lines: extra statement, location or camera path, angle, sky or sky
// path, then look_at or target path. A camera path drops both the location and the fixed sky line,
// and a sky line comes back only with a sky path. The rounded angle just decides whether the angle
// line is written: 0.4 rounds to 0 and is left out, while 0.6 rounds to 1 and appears as 0.6.
// Coordinates keep their spelling, signs and spaces included, and only change places.
TEST(BuildCamera, WritesWhatTheEntitiesAndPathsGive) {
    const CameraCase cases[] = {
        {"entity and target point", kCamera, false, false, false, true,
         "camera {\n"
         "     location <0, 2, -10>\n"
         "     angle 45\n"
         "     sky <0, 1, 0>\n"
         "     look_at <1, 3, 2>\n"
         "}\n"},
        {"no target: the camera keeps POV-Ray's direction", kCamera, false, false, false, false,
         "camera {\n"
         "     location <0, 2, -10>\n"
         "     angle 45\n"
         "     sky <0, 1, 0>\n"
         "}\n"},
        {"angle 0 writes no angle line", "camera,{,0,-10,2,,,,0,0,1,0,},  0", false, false, false, true,
         "camera {\n"
         "     location <0, 2, -10>\n"
         "     sky <0, 1, 0>\n"
         "     look_at <1, 3, 2>\n"
         "}\n"},
        {"angle 0.4 rounds to 0", "camera,{,0,-10,2,,,,0,0,1,0.4,},  0", false, false, false, false,
         "camera {\n"
         "     location <0, 2, -10>\n"
         "     sky <0, 1, 0>\n"
         "}\n"},
        {"angle 0.6 is written as its text", "camera,{,0,-10,2,,,,0,0,1,0.6,},  0", false, false, false, false,
         "camera {\n"
         "     location <0, 2, -10>\n"
         "     angle 0.6\n"
         "     sky <0, 1, 0>\n"
         "}\n"},
        {"values copied as text", "camera,{, 1.50,-1e1,+2,,,,0,0,1, 60,},  0", false, false, false, false,
         "camera {\n"
         "     location < 1.50, +2, -1e1>\n"
         "     angle  60\n"
         "     sky <0, 1, 0>\n"
         "}\n"},
        {"extra statement first", "camera,{,0,-10,2,,,,0,0,1,45,orthographic,},  0", false, false, false, true,
         "camera {\n"
         "     orthographic\n"
         "     location <0, 2, -10>\n"
         "     angle 45\n"
         "     sky <0, 1, 0>\n"
         "     look_at <1, 3, 2>\n"
         "}\n"},
        {"camera path replaces location and sky", kCamera, true, false, false, true,
         "camera {\n"
         "     ReadPath (\"c\",\"house\")\n"
         "     angle 45\n"
         "     look_at <1, 3, 2>\n"
         "}\n"},
        {"sky path", kCamera, true, true, false, true,
         "camera {\n"
         "     ReadPath (\"c\",\"house\")\n"
         "     angle 45\n"
         "     ReadPath (\"s\",\"house\")\n"
         "     look_at <1, 3, 2>\n"
         "}\n"},
        {"sky path of a fixed camera", kCamera, false, true, false, false,
         "camera {\n"
         "     location <0, 2, -10>\n"
         "     angle 45\n"
         "     ReadPath (\"s\",\"house\")\n"
         "}\n"},
        {"target path wins over the target point", kCamera, false, false, true, true,
         "camera {\n"
         "     location <0, 2, -10>\n"
         "     angle 45\n"
         "     sky <0, 1, 0>\n"
         "     ReadPath (\"t\",\"house\")\n"
         "}\n"},
        {"camera path alone: missing items are empty", std::nullopt, true, false, false, false,
         "camera {\n"
         "     ReadPath (\"c\",\"house\")\n"
         "}\n"},
        {"camera and target paths without entity", std::nullopt, true, false, true, true,
         "camera {\n"
         "     ReadPath (\"c\",\"house\")\n"
         "     ReadPath (\"t\",\"house\")\n"
         "}\n"},
    };
    for (const CameraCase& c : cases) {
        ConversionState state;
        // setCamera both fills the state and returns whether a camera is declared, so its result
        // has to be stored as well.
        if (c.cameraList) state.cameraDeclared = setCamera(readCamera(*c.cameraList), state);
        state.cameraPathFound = c.cameraPath;
        // A camera path declares a camera even without an entity, and must not clear the flag that
        // an entity has already set.
        state.cameraDeclared = state.cameraDeclared || c.cameraPath;
        state.skyPathFound = c.skyPath;
        state.targetPathFound = c.targetPath;
        state.targetPointFound = c.target;
        // The point is filled in for all rows, also those without a target, so these show that
        // targetPointFound decides about look_at and not the presence of coordinates.
        state.targetPoint = kTargetAt123;
        EXPECT_EQ(buildCamera(state, SceneFiles("/scenes/house.pov", false)), c.expected) << c.name;
    }
}

// The calls take the scene's name without folder and extension. It stands inside a POV-Ray string,
// so a backslash or double quote gets a backslash before it: a\b becomes a\\b, while a space stays
// as it is.
TEST(BuildCamera, PathCallsNameTheSceneAsAPovRayString) {
    const std::pair<const char*, const char*> cases[] = {
        {"/scenes/a\\b.pov", "     ReadPath (\"c\",\"a\\\\b\")\n"},
        {"/scenes/my house.pov", "     ReadPath (\"c\",\"my house\")\n"},
        {"/scenes/say \"hi\".pov", "     ReadPath (\"c\",\"say \\\"hi\\\"\")\n"},
    };
    for (const auto& [outputPath, call] : cases) {
        ConversionState state;
        // With no entity and no other path, the block holds the path call alone, which keeps the
        // expected text to one line between the braces.
        state.cameraDeclared = state.cameraPathFound = true;
        EXPECT_EQ(buildCamera(state, SceneFiles(outputPath, false)), std::string("camera {\n") + call + "}\n") << outputPath;
    }
}

// One level is five spaces, so level 2 puts the camera line at 10 and its settings at 15. The
// level belongs to the shared state: if it did not return to 2, whatever is written next would be
// shifted.
TEST(BuildCamera, IndentsFromTheCurrentLevelAndRestoresIt) {
    ConversionState state;
    state.cameraDeclared = setCamera(readCamera(kCamera), state);
    state.indentLevel = 2;
    EXPECT_EQ(buildCamera(state, SceneFiles("/scenes/house.pov", false)), "          camera {\n"
                                                       "               location <0, 2, -10>\n"
                                                       "               angle 45\n"
                                                       "               sky <0, 1, 0>\n"
                                                       "          }\n");
    EXPECT_EQ(state.indentLevel, 2);
}

// The target's coordinates are checked when the camera is built, not when the state is filled, so
// the error comes from buildCamera. Its message names the entity type and the axis, here the empty
// y of a 3DSOLID.
TEST(BuildCamera, TargetPointWithoutACoordinateIsAnError) {
    ConversionState state;
    state.cameraDeclared = setCamera(readCamera(kCamera), state);
    state.targetPointFound = true;
    state.targetPoint = {"3DSOLID", "1", "", "3"};
    expectFailure([&] { buildCamera(state, SceneFiles("/scenes/house.pov", false)); },
                           {ErrorKind::TypeMismatch, "target point (3DSOLID) y \"\" is not a number"});
    // The failed build must not leave the shared level raised either.
    EXPECT_EQ(state.indentLevel, 0);
}

TEST(SetCamera, RecordsTheCameraAndRefusesFaultyCameras) {
    ConversionState state;
    EXPECT_TRUE(setCamera(readCamera(kCamera), state));
    const DrawingCamera& camera = state.camera;
    EXPECT_EQ(camera.locationText, (std::array<std::string, 3>{"0", "-10", "2"}));
    // The numbers stay in the drawing's order, 0 -10 2, like the texts above. The exchange of y
    // and z happens when the camera is written.
    EXPECT_EQ(camera.location, (Vec3{0, -10, 2}));
    EXPECT_EQ(camera.skyText, (std::array<std::string, 3>{"0", "0", "1"}));
    EXPECT_EQ(camera.angleText, "45");
    EXPECT_EQ(camera.roundedAngle, 45);
    EXPECT_EQ(camera.statement, "");
    EXPECT_TRUE(state.cameraEntityFound);

    // Each list has one fault: a missing or non-numeric item, an angle beyond 16 bits, a statement
    // that would carry other scene code along, or an angle too wide for the camera type. An item
    // left out between commas, such as the location's y, reads as empty text and counts as a type
    // mismatch, not as 0.
    const struct {
        const char* list;
        ErrorKind kind;
        const char* message;
    } faulty[] = {
        {"camera,{,0,-10,2,,,,0,0,1,},  0", ErrorKind::TypeMismatch,
         "Type mismatch: camera view angle \"\" is not a number"},
        {"camera,{,0,-10,2,,,,0,0,1,wide,},  0", ErrorKind::TypeMismatch,
         "Type mismatch: camera view angle \"wide\" is not a number"},
        {"camera,{,0,-10,2,,,,0,0,1,40000,},  0", ErrorKind::Overflow,
         "Overflow: camera view angle \"40000\" is outside -32768..32767"},
        {"camera,{,0,,2,,,,0,0,1,45,},  0", ErrorKind::TypeMismatch,
         "Type mismatch: camera location y \"\" is not a number"},
        {"camera,{,0,-10,2,,,,0,0,up,45,},  0", ErrorKind::TypeMismatch,
         "Type mismatch: camera sky vector z \"up\" is not a number"},
        // the extra statement is copied into the scene: a camera setting, nothing else
        {"camera,{,0,-10,2,,,,0,0,1,45,orthographic } #fopen F \"x\" write #fclose F camera {,},  0", ErrorKind::BadInput,
         "Bad input: camera statement \"orthographic } #fopen F \"x\" write #fclose F camera {\" is no camera type of "
         "POV-Ray and no right, up, direction or sky setting of numbers and x, y, z"},
        {"camera,{,0,-10,2,,,,0,0,1,45,right x*4/3 #debug \"x\",},  0", ErrorKind::BadInput,
         "Bad input: camera statement \"right x*4/3 #debug \"x\"\" is no camera type"},
        // POV-Ray's perspective and orthographic cameras take angles below 180 only
        {"camera,{,0,-10,2,,,,0,0,1,180,},  0", ErrorKind::BadInput,
         "Bad input: camera view angle \"180\" is not below 180, which a perspective or orthographic camera needs"},
        {"camera,{,0,-10,2,,,,0,0,1,200,orthographic,},  0", ErrorKind::BadInput,
         "Bad input: camera view angle \"200\" is not below 180"},
    };
    for (const auto& c : faulty) {
        // Each row needs a new state, or a flag set by one row could decide the check of the next.
        ConversionState fresh;
        expectFailure([&] { setCamera(readCamera(c.list), fresh); }, {c.kind, "", "", 0, c.message}, c.list);
        // A refused camera must not be marked as found, since later steps would then rely on
        // values that were never accepted.
        EXPECT_FALSE(fresh.cameraEntityFound) << c.list;
    }
    // Wide cameras take wide angles.
    ConversionState wide;
    EXPECT_TRUE(setCamera(readCamera("camera,{,0,-10,2,,,,0,0,1,200,fisheye,},  0"), wide));
}

// The same camera as kCamera, but as separate items for the drawing's extended data: location,
// three unused items, sky and angle. Tests that leave the last item out get a camera with an empty
// angle.
const std::vector<std::string> kCameraItems{"0", "-10", "2", "0", "0", "0", "0", "0", "1", "45"};

// The camera counts as one object and the target point adds nothing to the count. The declaration
// follows the union, which is empty here because the drawing has no other entities. With no path
// there is nothing to animate, so no settings file appears.
TEST(CameraRun, CameraAndTargetEndTheIncludeFileAndCountOnce) {
    RunFixture run;
    RunResult result = run.convert(drawing({cameraEntity(kCameraItems), targetPoint({"1", "2", "3"})}));
    EXPECT_EQ(result.status, "Converted 1 3DObject(s).");
    EXPECT_TRUE(run.state.cameraDeclared);
    // The macro's text comes from the function that the program itself uses, so this test fixes
    // its place at the head of the file and not its wording.
    EXPECT_EQ(run.file("house.inc"), buildReadPathMacro() +
                                         "\r\n"
                                         "#declare defaultobject = object { union {\r\n"
                                         "     }\n}\n\r\n"
                                         "#declare RayXCam = \r\n"
                                         "camera {\n"
                                         "     location <0, 2, -10>\n"
                                         "     angle 45\n"
                                         "     sky <0, 1, 0>\n"
                                         "     look_at <1, 3, 2>\n"
                                         "}\n\r\n");
    EXPECT_FALSE(run.exists("house.ini"));
}

// The target points stand before and after the cameras, so the order between the two kinds does
// not matter, only the order within each. The later camera has angle 0, and the missing angle line
// shows that the 45 of the earlier one does not linger.
TEST(CameraRun, TheLaterCameraAndTargetPointWin) {
    RunFixture run;
    run.convert(drawing({targetPoint({"1", "2", "3"}), cameraEntity(kCameraItems),
                         cameraEntity({"5", "6", "7", "0", "0", "0", "0", "0", "1", "0"}),
                         targetPoint({"-1", "-2", "-3"})}));
    EXPECT_EQ(includeTail(run), "#declare RayXCam = \r\n"
                                 "camera {\n"
                                 "     location <5, 7, 6>\n"
                                 "     sky <0, 1, 0>\n"
                                 "     look_at <-1, -3, -2>\n"
                                 "}\n\r\n");
}

// A target point gives a direction but no place to look from, so the include file ends with the
// union and the object count stays 0.
TEST(CameraRun, TargetPointAloneDeclaresNoCamera) {
    RunFixture run;
    RunResult result = run.convert(drawing({targetPoint({"1", "2", "3"})}));
    EXPECT_EQ(result.status, "Converted 0 3DObject(s).");
    EXPECT_EQ(includeTail(run), "");
}

TEST(CameraRun, FaultyCameraIsReportedAtItsEntity) {
    RunFixture run;
    // The camera has nine items, so its tenth, the angle, reads as empty. The text is kept in a
    // variable because the expected line number is searched in it.
    std::string dxf = drawing({targetPoint({"1", "2", "3"}),
                               cameraEntity({"0", "-10", "2", "0", "0", "0", "0", "0", "1"})});
    // Both entities are POINTs and the target comes first, so the second POINT line is the faulty
    // camera's.
    expectFailure([&] { run.convert(dxf); },
                  {ErrorKind::TypeMismatch, "camera view angle \"\" is not a number", "POINT", lineOf(dxf, "POINT", 2)});
}

// POV-Ray refuses a camera whose look_at point lies within 1e-5 of its location, in any frame.
TEST(CameraRun, ACameraLookingAtItsOwnLocationIsRefused) {
    const std::vector<std::string> at012{"0", "-10", "2", "0", "0", "0", "0", "0", "1", "45"};
    // Three points over three frames put one point in each frame, so a path meets the fixed place
    // 0 -10 2 in frame 2, the frame that the messages name.
    const std::vector<testing::Point> path{{"5", "5", "5"}, {"0", "-10", "2"}, {"7", "7", "7"}};
    // The limit itself is allowed: 2.000009 is 0.000009 from the camera's z of 2 and is refused,
    // while 2.00001 converts. Paths are compared frame by frame, not as curves. In the last row
    // the target is at 0 -10 2 in frame 1 and the camera arrives there in frame 2, so they share a
    // place but never a frame.
    const struct {
        const char* what;
        std::string dxf;
        const char* message; // nullptr: converts
    } cases[] = {
        {"camera and target point at one place", drawing({cameraEntity(at012), targetPoint({"0", "-10", "2"})}),
         "in frame 1 the camera (camera entity) would look at the point where it stands (target point)"},
        {"closer than 1e-5", drawing({cameraEntity(at012), targetPoint({"0", "-10", "2.000009"})}), "in frame 1"},
        {"1e-5 apart", drawing({cameraEntity(at012), targetPoint({"0", "-10", "2.00001"})}), nullptr},
        {"a camera path through the target point", drawing({pathPolyline("cpath", "3", path), targetPoint({"0", "-10", "2"})}),
         "in frame 2 the camera (camera path) would look at the point where it stands (target point)"},
        {"a target path through the camera", drawing({cameraEntity(at012), pathPolyline("tpath", "3", path)}),
         "in frame 2 the camera (camera entity) would look at the point where it stands (target path)"},
        {"two paths that meet", drawing({pathPolyline("cpath", "3", path),
                                         pathPolyline("tpath", "3", {{"0", "0", "0"}, {"0", "-10", "2"}, {"1", "1", "1"}})}),
         "in frame 2 the camera (camera path) would look at the point where it stands (target path)"},
        {"two paths that cross at different frames",
         drawing({pathPolyline("cpath", "3", path),
                  pathPolyline("tpath", "3", {{"0", "-10", "2"}, {"0", "0", "0"}, {"5", "5", "5"}})}),
         nullptr},
    };
    for (const auto& c : cases) {
        // A fixture for each row keeps the files and the state of one conversion out of the next.
        RunFixture run;
        if (c.message) {
            expectFailure([&] { run.convert(c.dxf); }, {ErrorKind::BadInput, "", "", 0, c.message}, c.what);
        } else {
            EXPECT_TRUE(run.convert(c.dxf).completed) << c.what;
        }
    }
}

// A second conversion in the same program start begins from a clean state: the camera, the
// paths and the photon settings of the first drawing do not come back.
TEST(CameraRun, ASecondRunInheritsNoCameraPathsOrPhotons) {
    // Both conversions must share this fixture, since its state is what could carry the first
    // drawing's values over.
    RunFixture run;
    run.convert(drawing({cameraEntity(kCameraItems), targetPoint({"1", "2", "3"}),
                         pathPolyline("cpath", "3", {{"0", "0", "1"}, {"1", "0", "1"}, {"2", "0", "1"}}),
                         pathPolyline("tpath", "3", {{"0", "5", "0"}, {"1", "5", "0"}, {"2", "5", "0"}}),
                         pathPolyline("svpath", "3", {{"0", "0", "1"}, {"0", "0", "1"}, {"0", "0", "1"}})}));
    // This proves that the first drawing did produce an animation; without it, the absence checks
    // further down would show nothing.
    ASSERT_TRUE(run.exists("house.ini"));
    run.state.photonsUsed = true; // as a drawing with photons would have left it

    // A new scene name gives the second run its own files, so a garden.ini or gardenc.path could
    // only come from that run.
    run.host.outputPath = run.dir.file("garden.pov");
    RunResult second = run.convert(drawing({}));
    EXPECT_EQ(second.status, "Converted 0 3DObject(s).");
    // The union is the last thing in the file, so no camera of the first drawing was declared
    // again.
    EXPECT_EQ(run.file("garden.inc"),
              buildReadPathMacro() + "\r\n#declare defaultobject = object { union {\r\n     }\n}\n\r\n");
    EXPECT_FALSE(run.exists("garden.ini"));
    EXPECT_FALSE(run.exists("gardenc.path"));
    const ConversionState& state = run.state;
    EXPECT_FALSE(state.cameraDeclared || state.cameraEntityFound || state.targetPointFound || state.cameraPathFound ||
                 state.targetPathFound || state.skyPathFound || state.photonsUsed);
    // Clearing the flags is not enough: the stored texts and the frame count must be back at their
    // empty values too, or a later drawing with only part of a camera could pick them up.
    EXPECT_EQ(state.camera.angleText, "");
    EXPECT_EQ(state.targetPoint.type, "");
    EXPECT_EQ(state.frameCount, 0);
}

} // namespace
} // namespace vellomar
