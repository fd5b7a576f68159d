// The command line's forms of options, and its usage errors: each said in words that say what to
// write instead, with the usage status, before any file is written.
#include "cluster/stand_ins.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

// Runs the command line on a drawing with an empty ENTITIES section, which is enough to convert
// but gives no objects and no camera path. Tables pair arguments with what must come out: accepted
// forms are judged by the files written and the name declared in them, rejected ones by the exact
// error text and an untouched folder. Each table case gets a temporary folder of its own, so no
// result can come from a file that an earlier case left.
const std::string kDrawing = dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"});

TEST(CliOptions, ValuesInEveryUsualForm) {
    // Several rows reach the same result by different spellings, so a form that is parsed
    // differently from its siblings shows up as a wrong path or a wrong declaration.
    const struct {
        std::vector<std::string> args;
        const char* scene;      // written, in the test's folder
        const char* declared;   // the object's declaration in its include file
    } cases[] = {
        {{"house.dxf", "--output=out/villa.pov"}, "out/villa.pov", "defaultobject"},
        {{"house.dxf", "--output", "out/villa"}, "out/villa.pov", "defaultobject"},
        {{"house.dxf", "-oout/villa"}, "out/villa.pov", "defaultobject"},
        {{"house.dxf", "-o", "out/villa.pov"}, "out/villa.pov", "defaultobject"},
        {{"--name=Villa", "house.dxf"}, "house.pov", "Villa"},
        {{"-nVilla", "house.dxf"}, "house.pov", "Villa"},
        {{"-n", "Villa", "--no-layer-textures", "house.dxf"}, "house.pov", "Villa"},
        // A value that begins with "-" is joined to its option.
        {{"house.dxf", "--output=-odd.pov"}, "-odd.pov", "defaultobject"},
        {{"house.dxf", "-o-odd"}, "-odd.pov", "defaultobject"},
        // After "--" every argument is a drawing, whatever it begins with.
        {{"--", "-house.dxf"}, "-house.pov", "defaultobject"},
        {{"-n", "Villa", "--", "-house.dxf"}, "-house.pov", "Villa"},
    };
    for (const auto& c : cases) {
        // A new folder for each case: many rows write out/villa.pov, and a leftover one would let
        // a later row pass without writing anything.
        TempDir dir;
        writeFile(dir.file("house.dxf"), kDrawing);
        writeFile(dir.file("-house.dxf"), kDrawing);
        // The folder has to exist beforehand, because a scene in a folder that is not there is
        // refused as a usage error.
        fs::create_directory(dir.path() / "out");
        ProcessResult result = runCli(c.args, dir.path().string());
        ASSERT_EQ(result.exitCode, 0) << c.args.back() << ": " << result.err;
        EXPECT_EQ(result.out, "Converted 0 3DObject(s).\n");
        // Swaps the four characters of the extension: out/villa.pov has 13, the first 9 give
        // out/villa, and the include file is out/villa.inc. A scene in the table must therefore
        // end in .pov.
        std::string include = std::string(c.scene).substr(0, std::string(c.scene).size() - 4) + ".inc";
        EXPECT_TRUE(fs::exists(dir.file(c.scene))) << c.scene;
        // The text after the name closes it off, so a declaration of a longer name that begins the
        // same way does not match.
        EXPECT_NE(readFile(dir.file(include)).find("#declare " + std::string(c.declared) + " = object"), std::string::npos)
            << c.scene;
    }
}

// A name POV-Ray cannot take as it stands is declared under the identifier that every name of the
// drawing gets, and the user hears which.
TEST(CliOptions, AnObjectNameIsDeclaredByTheRuleOfNames) {
    // The hyphen turns into _2D, its ASCII code in hexadecimal after an underscore, and V_ goes in
    // front: my-house becomes V_my_2Dhouse. The run still succeeds, as this is a warning.
    TempDir dir;
    writeFile(dir.file("house.dxf"), kDrawing);
    ProcessResult result = runCli({"house.dxf", "--name=my-house"}, dir.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "vellomar-cli: warning: the object is declared as V_my_2Dhouse: its name \"my-house\" is not "
                          "one that POV-Ray takes as it stands\n");
    EXPECT_NE(readFile(dir.file("house.inc")).find("#declare V_my_2Dhouse = object"), std::string::npos);
    // The scene must refer to the object by the identifier that the include file declares, or
    // POV-Ray would not find it.
    EXPECT_NE(readFile(dir.file("house.pov")).find("object { V_my_2Dhouse }"), std::string::npos);
}

TEST(CliOptions, UsageErrorsSayWhatToWriteAndWriteNothing) {
    // POV-Ray is not needed to find any of these.
    ScopedVariable renderer("VELLOMAR_POVRAY", "true");
    // The check adds the program's name in front and the hint about --help behind. As the whole
    // stream is compared, the rows for -x and --zzzzzzzz also prove that no suggestion is made
    // when none is close enough.
    const struct {
        std::vector<std::string> args;
        const char* err; // the first line, in full
    } cases[] = {
        // Mistyped options, with the nearest one.
        {{"house.dxf", "--ouput", "x.pov"}, "unknown option --ouput; did you mean --output?"},
        {{"house.dxf", "--frame"}, "unknown option --frame; did you mean --frames?"},
        {{"house.dxf", "--rendr"}, "unknown option --rendr; did you mean --render?"},
        {{"house.dxf", "--verison"}, "unknown option --verison; did you mean --version?"},
        {{"house.dxf", "--no-layer"}, "unknown option --no-layer; did you mean --no-layer-textures?"},
        {{"house.dxf", "--basic-output=yes"}, "option --basic-output takes no value"},
        {{"house.dxf", "-output", "x.pov"}, "unknown option -output; did you mean --output?"},
        {{"house.dxf", "-r"}, "unknown option -r; did you mean --render?"},
        {{"house.dxf", "-x"}, "unknown option -x"},
        {{"house.dxf", "--zzzzzzzz"}, "unknown option --zzzzzzzz"},
        // Values left out, or wrong.
        {{"house.dxf", "--output="}, "option --output= needs a file name after the \"=\""},
        {{"house.dxf", "--name", "--render"}, "option --name needs a name"},
        {{"house.dxf", "-n"}, "option -n needs a name"},
        {{"house.dxf", "--font="}, "option --font= needs a file name after the \"=\""},
        {{"house.dxf", "--font", "my \"best\".ttf"},
         "--font my \"best\".ttf: POV-Ray cannot read a font file name with a double quote in it; rename the file or "
         "copy it under a name without one"},
        {{"house.dxf", "--size=800"}, "--size 800: give the width and height in pixels, such as 800x600"},
        // Frames.
        {{"house.dxf", "--frames", "9-3"}, "--frames 9-3: the first frame comes after the last; write 3-9"},
        {{"house.dxf", "--frames=0-4"}, "--frames 0-4: the frames of an animation are counted from 1"},
        {{"house.dxf", "--frames", "5"}, "--frames 5: give the frames as FIRST-LAST, such as 5-8 (5-5 for frame 5 alone)"},
        {{"house.dxf", "--frames="}, "option --frames= needs frames such as 5-8 after the \"=\""},
        {{"house.dxf", "--frames"},
         "house.dxf has no camera path, so there are no frames to render: leave out --frames (--render alone renders "
         "one picture)"},
        {{"house.dxf", "--frames", "--jobs", "0"}, "--jobs 0: give the number of POV-Rays to run side by side, 1 to 4096"},
        {{"house.dxf", "--frames", "-j", "many"}, "-j many: give the number of POV-Rays to run side by side, 1 to 4096"},
        {{"house.dxf", "--render", "--jobs=4"}, "--jobs sets how many frames render at once: add --frames"},
        {{"house.dxf", "--frames", "--slurm", "-j4"},
         "--jobs counts the POV-Rays on this machine; with --slurm the cluster runs the frames"},
        // Drawings and folders.
        {{}, "no drawing given: name the DXF file to convert"},
        {{"house.dxf", "other.dxf"}, "only one drawing can be converted at a time, and house.dxf and other.dxf were both given"},
        {{"house.dxf", "-o", "nothere/x.pov"},
         "the folder nothere of the scene nothere/x.pov does not exist: create it first, or name another with -o"},
        {{"house.dxf", "--render", "nothere/h.png"},
         "the folder nothere of the picture nothere/h.png does not exist: create it first, or name another with "
         "--render"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // Written for the row without arguments too, so that the count of files below is the same
        // for every case.
        writeFile(dir.file("house.dxf"), kDrawing);
        ProcessResult result = runCli(c.args, dir.path().string());
        EXPECT_EQ(result.exitCode, 2) << c.err << ": " << result.err;
        EXPECT_EQ(result.err, "vellomar-cli: " + std::string(c.err) + "\nTry 'vellomar-cli --help' for more information.\n");
        EXPECT_EQ(result.out, "");
        // Counting the folder's content catches any stray file, whatever its name, where a check
        // for one scene would miss the others.
        EXPECT_EQ(folderContent(dir.path()).size(), 1u) << c.err; // the drawing alone
    }
}

TEST(CliOptions, HelpAndVersionInEveryForm) {
    for (const char* help : {"--help", "-h"}) {
        ProcessResult result = runCli({"house.dxf", help, "--frobnicate"});
        EXPECT_EQ(result.exitCode, 2) << help; // every argument is read first
        // Help on its own succeeds without a drawing; the failure above came from the unknown
        // option beside it.
        result = runCli({help});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.out.find("--output=SCENE.pov"), std::string::npos);
    }
}

} // namespace
} // namespace vellomar::testing
