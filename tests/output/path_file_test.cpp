/*
 * Runs whole conversions of drawings that hold a path polyline and checks the side file its points
 * go to, together with the flags and frame count left in the run's state. The keyword in the
 * polyline's extended data picks the kind of path, and with it the letter that ends the file's
 * stem: c for the camera, t for the target, s for the sky. The include file has to name the same
 * stem, or its ReadPath call would look for another file. The remaining tests cover backups, scene
 * names, warnings and the errors that stop a run.
 */
#include "output/path_file.h"

#include "output/camera_drawings.h"
#include "foundation/errors.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar {
namespace {

using testing::expectFailure;

using testing::RunFixture;
using testing::drawing;
using testing::Lines;
using testing::includeTail;
using testing::lineOf;
using testing::pathPolyline;
using testing::Point;

// The coordinates are texts because the path file copies them as they stand: the leading blanks of
// "  2.5" survive, and only y and z change places. Points are numbered from 1, and a comma follows
// each one, the last included.
const std::vector<Point> kThreePoints{{"0.0", "0.0", "1.5"}, {"10.0", "5.0", "1.5"}, {"  2.5", "-1", "0"}};
const char* const kThreePointsFile = "1,<0.0, 1.5, 0.0>,2,<10.0, 1.5, 5.0>,3,<  2.5, 0, -1>,";

TEST(PathFile, CameraPathWritesItsPointsWithoutAnyLineEnd) {
    RunFixture run;
    RunResult result = run.convert(drawing({pathPolyline("cpath", "3", kThreePoints)}));
    EXPECT_EQ(run.file("housec.path"), kThreePointsFile);
    EXPECT_TRUE(run.state.cameraPathFound);
    EXPECT_TRUE(run.state.cameraDeclared);
    EXPECT_EQ(run.state.frameCount, 3);
    // The path counts as an object and leaves an empty line in the union; the camera counts too.
    EXPECT_EQ(result.status, "Converted 2 3DObject(s).");
    std::string include = run.file("house.inc");
    // The expected text mixes \r\n and \n, and both are part of the output, so a change to either
    // line end fails here.
    EXPECT_NE(include.find("object { union {\r\n\r\n     }\n}\n\r\n"), std::string::npos);
    // The letter "c" and the stem "house" are the two parts of the name housec.path, which the
    // test reads above.
    EXPECT_EQ(includeTail(run), "#declare RayXCam = \r\n"
                                 "camera {\n"
                                 "     ReadPath (\"c\",\"house\")\n"
                                 "}\n\r\n");
    EXPECT_TRUE(run.host.warnings.empty());
}

TEST(PathFile, EachKindHasItsFileAndFlag) {
    const struct {
        const char* keyword;
        const char* file;
        bool camera, target, sky;
        int frames;
    } cases[] = {
        {"cpath", "housec.path", true, false, false, 24},
        {"tpath", "houset.path", false, true, false, 24},
        {"svpath", "houses.path", false, false, true, 0}, // leaves the frame count as it was
    };
    for (const auto& c : cases) {
        // A new fixture for each kind keeps the flags of one run from showing in the next. The sky
        // path is given 24 frames as well, yet the count stays at its initial 0.
        RunFixture run;
        run.convert(drawing({pathPolyline(c.keyword, "24", kThreePoints)}));
        EXPECT_EQ(run.file(c.file), kThreePointsFile) << c.keyword;
        EXPECT_EQ(run.state.cameraPathFound, c.camera) << c.keyword;
        EXPECT_EQ(run.state.cameraDeclared, c.camera) << c.keyword; // only a camera path declares a camera
        EXPECT_EQ(run.state.targetPathFound, c.target) << c.keyword;
        EXPECT_EQ(run.state.skyPathFound, c.sky) << c.keyword;
        EXPECT_EQ(run.state.frameCount, c.frames) << c.keyword;
    }
}

// The macro would find no point to read, not even the first frame's: POV-Ray would refuse the scene.
TEST(PathFile, APathWithoutPointsIsRefused) {
    for (const char* keyword : {"cpath", "tpath", "svpath"}) {
        RunFixture run;
        // One frame and no points, so the refusal cannot come from the frame count. The expected
        // line number is looked up in the generated drawing and stays right if the helper's layout
        // changes.
        std::string dxf = drawing({pathPolyline(keyword, "1", {})});
        expectFailure([&] { run.convert(dxf); },
                      {ErrorKind::BadInput, "", "POLYLINE", lineOf(dxf, "POLYLINE"), "has no points"}, keyword);
        // The run fails before its outputs are put in place, so no scene is left behind that
        // refers to a path file without points.
        EXPECT_FALSE(run.exists("house.pov")) << keyword;
    }
}

TEST(PathFile, AnExistingPathFileIsMovedToItsBackup) {
    RunFixture run;
    const std::string earlier = "1,<9, 9, 9>,2,<9, 9, 9>,3,<9, 9, 9>,4,<9, 9, 9>,";
    // The file has to exist before the run; its text differs from the new points, so the two
    // checks below tell the old file from the new one.
    testing::writeFile(run.dir.file("houset.path"), earlier);
    run.convert(drawing({pathPolyline("tpath", "3", kThreePoints)}));
    EXPECT_EQ(run.file("houset.path"), kThreePointsFile);
    EXPECT_EQ(run.file("houset.path.bak"), earlier);
}

TEST(PathFile, LaterPathOfTheSameKindWins) {
    RunFixture run;
    // The second path differs in both points and frames, so the file shows that it was replaced
    // and not appended to, and the frame count shows that it follows the later path as well.
    run.convert(drawing({pathPolyline("cpath", "3", kThreePoints), pathPolyline("cpath", "1", {{"7", "8", "9"}})}));
    EXPECT_EQ(run.file("housec.path"), "1,<7, 9, 8>,");
    EXPECT_EQ(run.state.frameCount, 1);
}

TEST(PathFile, FewerPointsThanFramesIsWarned) {
    RunFixture run;
    // Three points for 24 frames are enough to start rendering, so the run succeeds with a
    // warning, unlike a path with no points at all. Equal numbers, as in the first test, give no
    // warning.
    std::string dxf = drawing({pathPolyline("cpath", "24", kThreePoints)});
    run.convert(dxf);
    std::vector<std::string> expected{"camera path (POLYLINE at DXF line " + std::to_string(lineOf(dxf, "POLYLINE")) +
                                      ") has 3 points for 24 frames: the later frames will not render"};
    EXPECT_EQ(run.host.warnings, expected);
}

// POV-Ray opens no file whose name holds other than ASCII: the full output names the path files
// (as every side file) after the escaped scene name; the basic output keeps the name and says that
// the scene will not render.
TEST(PathFile, ANonAsciiSceneNameGivesPathFilesPovRayOpens) {
    RunFixture run;
    // The two escapes are the UTF-8 bytes of one letter, and each byte is escaped on its own in
    // the side files' names, as _C3 and _A4. A hex escape in C++ runs on over further hex digits;
    // it ends here because u is not one.
    run.host.outputPath = run.dir.file("h\xc3\xa4us.pov");
    run.convert(drawing({pathPolyline("cpath", "3", kThreePoints)}));
    EXPECT_EQ(run.file("V_h_C3_A4usc.path"), kThreePointsFile);
    EXPECT_NE(run.file("V_h_C3_A4us.inc").find("ReadPath (\"c\",\"V_h_C3_A4us\")"), std::string::npos);
    // The scene file itself keeps its name, so the .ini file has to refer to it unescaped.
    EXPECT_NE(run.file("V_h_C3_A4us.ini").find("Input_File_Name=h\xc3\xa4us.pov\n"), std::string::npos);
    EXPECT_EQ(run.host.warnings, std::vector<std::string>{});

    RunFixture basic;
    basic.options.basicOutput = true;
    basic.host.outputPath = basic.dir.file("h\xc3\xa4us.pov");
    basic.convert(drawing({pathPolyline("svpath", "3", kThreePoints)}));
    // The double s is the last letter of the scene's name followed by the letter of the sky path.
    EXPECT_EQ(basic.file("h\xc3\xa4uss.path"), kThreePointsFile);
    std::vector<std::string> expected{"POV-Ray cannot open files whose names hold other than ASCII, and the basic "
                                      "output names the scene's files after h\xc3\xa4us.pov, so the scene will not "
                                      "render; an ASCII scene name or the full output avoids this"};
    EXPECT_EQ(basic.host.warnings, expected);
}

TEST(PathFile, FaultyPathsNameTheKindTheEntityAndTheDxfLine) {
    // Written out by hand because its VERTEX has no group 30, while a Point always carries three
    // texts. The missing z arrives as an empty text and is an error here, whereas a block
    // reference reads a missing coordinate as 0.
    const Lines noZ{"  0", "POLYLINE", "  8", "PATHS", " 66", "1", " 70", "8", "1001", "RAYXDATA001", "1000", "tpath",
                    "1002", "{", "1070", "2", "1002", "}", "  0", "VERTEX", "  8", "PATHS", " 10", "1", " 20", "2",
                    "  0", "SEQEND"};
    // Each row breaks one thing. The frame count has to fit 16 bits with a sign, so 40000
    // overflows although it is a number. A missing SEQEND gives the same message whether the
    // section or the whole drawing ends first.
    const struct {
        const char* name;
        std::string dxf;
        ErrorKind kind;
        std::string message; // with "@POLYLINE" or "@VERTEX" standing for the line of that entity
    } cases[] = {
        {"frame count not a number", drawing({pathPolyline("cpath", "many", kThreePoints)}), ErrorKind::TypeMismatch,
         "Type mismatch: camera path frame count \"many\" is not a number (POLYLINE at DXF line @POLYLINE)"},
        {"frame count out of range", drawing({pathPolyline("tpath", "40000", kThreePoints)}), ErrorKind::Overflow,
         "Overflow: target path frame count \"40000\" is outside -32768..32767 (POLYLINE at DXF line @POLYLINE)"},
        {"no SEQEND before the end of the drawing", drawing({pathPolyline("cpath", "3", kThreePoints, false)}, false),
         ErrorKind::InputPastEnd,
         "Input past end of file: the path polyline has no SEQEND (POLYLINE at DXF line @POLYLINE)"},
        {"no SEQEND before the end of the section", drawing({pathPolyline("svpath", "3", kThreePoints, false)}),
         ErrorKind::InputPastEnd,
         "Input past end of file: the path polyline has no SEQEND (POLYLINE at DXF line @POLYLINE)"},
        {"vertex without z", drawing({noZ}), ErrorKind::TypeMismatch,
         "Type mismatch: path point z \"\" is not a number (VERTEX at DXF line @VERTEX)"},
    };
    for (const auto& c : cases) {
        std::string message = c.message;
        for (const char* entity : {"POLYLINE", "VERTEX"}) {
            std::string mark = std::string("@") + entity;
            // A message holds one of the two marks, so the other entity's search finds nothing and
            // leaves it alone. The line is taken from the row's own drawing, which keeps the table
            // free of counted line numbers.
            if (size_t at = message.find(mark); at != std::string::npos)
                message.replace(at, mark.size(), std::to_string(lineOf(c.dxf, entity)));
        }
        RunFixture run;
        expectFailure([&] { run.convert(c.dxf); }, {c.kind, "", "", 0, "", message}, c.name);
    }
}

// A path file planted as a symbolic link is replaced as a name: the file it points to stays as it was.
TEST(PathFile, APlantedLinkIsNotFollowed) {
    RunFixture run;
    // The link's target lives in a folder of its own, so nothing the run does in its output folder
    // can touch it except by following the link.
    testing::TempDir outside;
    testing::writeFile(outside.file("victim"), "outside");
    std::filesystem::create_symlink(outside.file("victim"), run.dir.file("housec.path"));
    run.convert(drawing({pathPolyline("cpath", "3", kThreePoints)}));
    EXPECT_EQ(testing::readFile(outside.file("victim")), "outside");
    EXPECT_FALSE(std::filesystem::is_symlink(run.dir.file("housec.path")));
    EXPECT_EQ(run.file("housec.path"), kThreePointsFile);
    // The backup is the link itself, moved to the new name and not a copy of what it points to;
    // housec.path is then free for an ordinary file.
    EXPECT_TRUE(std::filesystem::is_symlink(run.dir.file("housec.path.bak")));
}

} // namespace
} // namespace vellomar
