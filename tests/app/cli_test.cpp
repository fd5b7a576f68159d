/*
 * Runs vellomar-cli as a child process and judges it by its exit status, its two output streams
 * and the files it leaves. A conversion test fills its own temporary folder with small drawings
 * and starts the program there with relative names, so the messages can be compared word for word.
 * Status 0 means success, 1 that the work failed and 2 that the command line cannot be used. Tests
 * of refused runs also compare the folder afterwards, since such a run must leave the drawings and
 * earlier results as they were.
 */
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar::testing {
namespace {

// An ENTITIES section with nothing in it still counts as a drawing: a run on it ends with status 0
// and reports 0 objects.
const std::string kDrawing = dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"});

TEST(Cli, ConvertsBesideTheDrawingAndPrintsOnlyTheCount) {
    TempDir dir;
    writeFile(dir.file("house.dxf"), kDrawing);
    ProcessResult result = runCli({"house.dxf"}, dir.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Converted 0 3DObject(s).\n");
    EXPECT_EQ(result.err, ""); // no progress display when standard error is no terminal
    EXPECT_TRUE(std::filesystem::exists(dir.file("house.inc")));
    // Without --name the object is declared as defaultobject; the next test passes Villa and finds
    // that name in its place.
    EXPECT_NE(readFile(dir.file("house.inc")).find("#declare defaultobject = object { union {"), std::string::npos);
}

TEST(Cli, NameAndOutputOptions) {
    TempDir dir;
    writeFile(dir.file("house.dxf"), kDrawing);
    // The folder must exist before the run, because a scene path in a missing folder is a usage
    // error with status 2.
    std::filesystem::create_directory(dir.path() / "out");
    ProcessResult result = runCli({"house.dxf", "-o", "out/villa", "--name", "Villa"}, dir.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(readFile(dir.file("out/villa.inc")).find("#declare Villa = object"), std::string::npos);
}

// No a.dxf is written here, yet the cases naming it expect status 2, so option errors must win
// over a missing drawing; missing.dxf, with nothing wrong in its options, gives 1. The scene's
// folder also wins over the drawing's content: bad.dxf alone gives 1, but with -o
// no/such/folder/x.pov it gives 2.
TEST(Cli, ExitStatusTellsUsageErrorsFromFailedConversions) {
    TempDir dir;
    writeFile(dir.file("bad.dxf"), "this is no drawing\n");
    writeFile(dir.file("ok.dxf"), kDrawing);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        // Need only be a part of the message, so a case can check its start alone where another
        // case spells out the rest.
        const char* err;
    } cases[] = {
        {{}, 2, "no drawing given"},
        {{"--frobnicate", "a.dxf"}, 2, "unknown option --frobnicate"},
        {{"a.dxf", "-o"}, 2, "needs a file name"},
        {{"a.dxf", "-o", ""}, 2, "option -o needs a file name"}, // it would write hidden files .pov, .inc
        {{"a.dxf", "b.dxf"}, 2, "only one drawing"},
        {{"ok.dxf", "--crease-angle", "181"}, 2, "--crease-angle 181: give an angle from 0 to 180 degrees"},
        {{"ok.dxf", "--crease-angle", "flat"}, 2, "--crease-angle flat: give an angle"},
        {{"ok.dxf", "--wires", "0"}, 2, "--wires 0: give the tubes' radius in drawing units, more than 0"},
        {{"missing.dxf"}, 1, "cannot open missing.dxf: No such file or directory"},
        {{"bad.dxf"}, 1, "bad.dxf is not a DXF file: it begins neither with a group code"},
        {{"bad.dxf", "-o", "no/such/folder/x.pov"}, 2, "the folder no/such/folder of the scene no/such/folder/x.pov "
                                                        "does not exist: create it first, or name another with -o"},
        {{"ok.dxf", "-o", "no/such/folder/x.pov"}, 2, "the folder no/such/folder of the scene"},
        {{"ok.dxf", "-o", "ok.dxf/x.pov"}, 2, "the folder ok.dxf of the scene ok.dxf/x.pov is not a folder"},
        {{"a.dxf", "--view"}, 2, "option --view needs a view: top, front, side, iso-se, iso-sw, iso-ne or iso-nw"},
        {{"a.dxf", "--view", "left"}, 2, "--view left: choose top, front, side, iso-se, iso-sw, iso-ne or iso-nw"},
        {{"a.dxf", "--view", "TOP"}, 2, "--view TOP: choose top"},
        {{"a.dxf", "--camera"}, 2, "option --camera needs a point: three numbers X,Y,Z in the drawing's coordinates"},
        {{"a.dxf", "--camera", "1,2", "--look-at", "0,0,0"}, 2, "--camera 1,2: give the point as three numbers X,Y,Z"},
        {{"a.dxf", "--camera", "1,2,3,4", "--look-at", "0,0,0"}, 2, "--camera 1,2,3,4: give the point"},
        {{"a.dxf", "--camera", "1,,3", "--look-at", "0,0,0"}, 2, "--camera 1,,3: give the point"},
        {{"a.dxf", "--camera", "1,2,nan", "--look-at", "0,0,0"}, 2, "--camera 1,2,nan: give the point"},
        {{"a.dxf", "--camera", "1,2,1e999", "--look-at", "0,0,0"}, 2, "--camera 1,2,1e999: give the point"},
        {{"a.dxf", "--camera", "1,2,3", "--look-at", "x,0,0"}, 2, "--look-at x,0,0: give the point"},
        {{"a.dxf", "--camera", "1,2,3"}, 2, "--camera needs --look-at, the point the camera looks at"},
        {{"a.dxf", "--look-at", "1,2,3"}, 2, "--look-at needs --camera, the point the camera stands at"},
        {{"a.dxf", "--camera", "1,2,3", "--look-at", "1, 2 ,3"}, 2, "--camera and --look-at name the same point"},
        {{"a.dxf", "--view", "top", "--camera", "1,2,3", "--look-at", "0,0,0"}, 2,
         "--view and --camera with --look-at both choose the camera: give one of them"},
        {{"a.dxf", "--view", "top", "--basic-output"}, 2,
         "--view sets the full output's camera, which --basic-output leaves out"},
        {{"a.dxf", "--camera", "1,2,3", "--look-at", "0,0,0", "--blocks-only"}, 2,
         "--camera sets the scene file's camera, which --blocks-only leaves out"},
    };
    for (const Case& c : cases) {
        ProcessResult result = runCli(c.args, dir.path().string());
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(folderContent(dir.path()).size(), 2u); // the two drawings, and nothing written
}

// Paths that would write where they should not: into the animation settings' lines, over the drawing.
TEST(Cli, ScenePathsThatWouldWriteAmissAreRefused) {
    // The polyline has one vertex at 1,2,3 and carries the extended data string cpath, which makes
    // it a camera path. The last case depends on that: only a conversion that writes a path file
    // can collide with a drawing named fc.path.
    const std::string pathDrawing = dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "POLYLINE", "  8", "0", " 66",
                                             "1", " 70", "8", "1001", "RAYXDATA001", "1000", "cpath", "1002", "{", "1070",
                                             "1", "1002", "}", "  0", "VERTEX", "  8", "0", " 10", "1", " 20", "2",
                                             " 30", "3", "  0", "SEQEND", "  0", "ENDSEC", "  0", "EOF"});
    const struct {
        const char* drawing;
        const char* scene;
        const char* err;
    } cases[] = {
        {"house.dxf", "a\nInitial_Frame=9.pov", "the scene path \"a\\x0AInitial_Frame=9.pov\" holds a control character"},
        {"house.dxf", "tab\there.pov", "holds a control character"},
        // the camera path file of f.pov is fc.path
        {"fc.path", "f.pov", "Bad input: the output fc.path would replace the drawing fc.path"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one case's files out of the next one's comparison.
        TempDir dir;
        writeFile(dir.file(c.drawing), pathDrawing);
        ProcessResult result = runCli({c.drawing, "-o", c.scene}, dir.path().string());
        // The paths come from the command line, yet a refusal here gives status 1, not the 2 of a
        // usage error.
        EXPECT_EQ(result.exitCode, 1) << c.scene;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // The map pairs names with contents, so one comparison shows that no file was added and
        // that the drawing kept its bytes. The parentheses around it keep its commas from
        // splitting the macro's arguments.
        EXPECT_EQ(folderContent(dir.path()), (std::map<std::string, std::string>{{c.drawing, pathDrawing}}))
            << c.scene;
    }
}

TEST(Cli, AFullStandardOutputIsAFailureThatSaysSo) {
    TempDir dir;
    writeFile(dir.file("house.dxf"), kDrawing);
    // On Linux each write to /dev/full fails with ENOSPC. The conversion itself succeeds, so only
    // the status line is lost, and that alone must turn the exit status into 1.
    ProcessResult result = runCli({"house.dxf"}, dir.path().string(), "/dev/full");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "vellomar-cli: house.dxf: converted, but the status cannot be written to standard output: "
                          "No space left on device\n");
}

// A file over the size limit fails as a full disk does: a file error, the earlier results kept.
TEST(Cli, AFileOverTheSizeLimitIsAFileError) {
    TempDir dir;
    const std::string face = dxfText({"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1",
                                      " 21", "0", " 31", "0", " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1",
                                      " 33", "0"});
    std::string drawing = dxfText({"  0", "SECTION", "  2", "ENTITIES"});
    for (int i = 0; i < 2000; ++i) drawing += face;
    drawing += dxfText({"  0", "ENDSEC", "  0", "EOF"});
    // The test writes the large drawing itself, outside the limit: ulimit acts in the child bash
    // and in the program that bash becomes through exec.
    writeFile(dir.file("faces.dxf"), drawing);
    writeFile(dir.file("faces.pov"), "earlier scene\n");
    // 40 blocks of 512 bytes: the include file of 2000 faces does not fit.
    ProcessResult result =
        runProcess({"bash", "-c", std::string("ulimit -f 40; exec ") + VELLOMAR_CLI + " faces.dxf"}, dir.path().string());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    // This is the system's text for EFBIG. Going over the limit also raises SIGXFSZ, which by
    // default ends a process, so the message and status 1 show that the program outlived the
    // signal and handled the failed write.
    EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
    // Neither a partial include file nor a temporary file may remain, and the earlier scene must
    // not be replaced by one whose include file is missing.
    EXPECT_EQ(folderContent(dir.path()),
              (std::map<std::string, std::string>{{"faces.dxf", drawing}, {"faces.pov", "earlier scene\n"}}));
}

TEST(Cli, HelpAndVersion) {
    ProcessResult help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: vellomar-cli DRAWING.dxf"), std::string::npos);
    EXPECT_NE(help.out.find("--blocks-only"), std::string::npos);
    ProcessResult version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the version number open.
    EXPECT_EQ(version.out.rfind("vellomar-cli ", 0), 0u);
}

} // namespace
} // namespace vellomar::testing
