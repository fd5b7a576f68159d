#include "foundation/errors.h"
#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"
#include "support/basic_output.h"
#include "support/expect_failure.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace vellomar {
namespace {

using testing::dxfText;
using testing::expectFailure;
using testing::readFile;
using testing::RunFixture;
using testing::writeFile;

const std::string kEntitiesOnly = dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  8", "0", " 10",
                                           "1.0", "  0", "ENDSEC", "  0", "EOF"});

TEST(ConversionRun, EntitiesOnlyDrawingGivesMacroDeclarationAndClosingText) {
    RunFixture run;
    RunResult result = run.convert(kEntitiesOnly);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.status, "Converted 0 3DObject(s).");
    EXPECT_EQ(result.outputPath, run.dir.file("house.pov"));
    EXPECT_EQ(run.file("house.inc"), buildReadPathMacro() + "\r\n#declare defaultobject = object { union {\r\n"
                                                            "     }\n}\n\r\n");
    // The output file is asked for first and the object name second.
    std::vector<std::string> questions{"output:house", "name:house"};
    EXPECT_EQ(run.host.questions, questions);
}

// Values are read as values: whatever they look like, they never stand in for a group code.
TEST(ConversionRun, ValuesThatLookLikeCodesConvertAsValues) {
    // In the first case the space of LEVEL 10 becomes _20, its hex code, which gives V_LEVEL_2010.
    // In the tab case the corners expected are those of the second face, so they appear only if
    // the code line with the tab starts a new entity. The label expects a union with nothing in
    // it.
    struct Case {
        const char* name;
        std::vector<std::string_view> entity;
        const char* expected; // a piece of the include file
    } cases[] = {
        {"a face on a layer whose name ends like a code",
         {"  0", "3DFACE", "  8", "LEVEL 10", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
          " 12", "1", " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0"},
         "texture { V_LEVEL_2010 }"},
        {"a reference to a block whose name ends like a code",
         {"  0", "INSERT", "  8", "0", "  2", "DOOR 10", " 10", "0", " 20", "0", " 30", "0"}, "translate <0, 0, 0>\n"},
        {"a code line written with a tab",
         {"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0", " 12", "1",
          " 22", "1", " 32", "0", " 13", "0", " 23", "1", " 33", "0", " \t0", "3DFACE", "  8", "0", " 10", "5", " 20", "0",
          " 30", "0", " 11", "6", " 21", "0", " 31", "0", " 12", "6", " 22", "1", " 32", "0", " 13", "5", " 23", "1",
          " 33", "0"},
         "<5,0,0>,<6,0,0>,<6,0,1>,<5,0,1>\n"},
        {"a text label that mentions the program's data", {"  0", "TEXT", "  8", "0", "  1", "RAYXDATA001"},
         "union {\r\n     }"},
    };
    for (const Case& c : cases) {
        // Every case gets the block DOOR 10, because a reference converts only if its block is
        // declared before it.
        std::vector<std::string_view> lines{"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  2", "DOOR 10",
                                            "  0", "ENDBLK", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"};
        lines.insert(lines.end(), c.entity.begin(), c.entity.end());
        lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
        std::string dxf;
        for (std::string_view line : lines) dxf += std::string(line) + "\r\n";
        RunFixture run;
        run.convert(dxf);
        std::string include = run.file("house.inc");
        // A piece is enough here: the rest of the include file is the same fixed text in each
        // case.
        EXPECT_NE(include.find(c.expected), std::string::npos) << c.name << ":\n" << include;
    }
}

TEST(ConversionRun, MovesEarlierResultsToTheirBackups) {
    RunFixture run;
    writeFile(run.dir.file("house.inc"), "old include");
    writeFile(run.dir.file("house.pov"), "old scene");
    // Both earlier files must move, the include file as well as the scene, each to its own name
    // with .bak added.
    run.convert(kEntitiesOnly);
    EXPECT_EQ(run.file("house.inc.bak"), "old include");
    EXPECT_EQ(run.file("house.pov.bak"), "old scene");
}

TEST(ConversionRun, CancelOrEmptyNameWritesNothing) {
    RunFixture cancelled;
    // No output path is the host's answer for a cancelled question. The run then returns with
    // completed false instead of throwing.
    cancelled.host.outputPath.reset();
    EXPECT_FALSE(cancelled.convert(kEntitiesOnly).completed);
    EXPECT_FALSE(cancelled.exists("house.inc"));

    RunFixture unnamed;
    // Here the output path is given and only the name is empty, so the run ends at the second
    // question, with an earlier scene already at the chosen path.
    unnamed.host.objectName = "";
    writeFile(unnamed.dir.file("house.pov"), "old scene");
    EXPECT_FALSE(unnamed.convert(kEntitiesOnly).completed);
    EXPECT_FALSE(unnamed.exists("house.inc"));
    // Both questions come before any file is touched: the earlier scene stays where it is.
    EXPECT_EQ(unnamed.file("house.pov"), "old scene");
    EXPECT_FALSE(unnamed.exists("house.pov.bak"));
}

TEST(ConversionRun, PassesOverWhatItDoesNotConvert) {
    RunFixture run;
    // A closed polyline and one without flags with their vertices (one each: no line), a text
    // label without the program's data, and a circle in the basic output: nothing is written or
    // counted. (The full output draws the circle: LinesAreTubesWhenNothingElseIsDrawn.)
    run.options = testing::basicOutputOptions();
    RunResult result = run.convert(dxfText({
        "  0", "SECTION", "  2", "ENTITIES",
        "  0", "POLYLINE", "  8", "0", " 70", "1",
        "  0", "VERTEX", "  8", "0", " 10", "1", " 20", "2", " 30", "3",
        "  0", "SEQEND",
        "  0", "POLYLINE", "  8", "0",
        "  0", "VERTEX", "  8", "0", " 10", "1", " 20", "2", " 30", "3",
        "  0", "SEQEND",
        "  0", "TEXT", "  8", "0", "  1", "Ground floor",
        "  0", "CIRCLE", "  8", "0", " 40", "2",
        "  0", "ENDSEC", "  0", "EOF"}));
    EXPECT_EQ(result.status, "Converted 0 3DObject(s).");
    EXPECT_EQ(run.state.objectCount, 0);
}

TEST(ConversionRun, ErrorsNameTheKindTheEntityAndTheDxfLine) {
    struct Case {
        std::string dxf;
        ErrorKind kind;
        const char* message;
    } cases[] = {
        {dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "POLYLINE", "  8", "0", " 70", "abc", "  0", "SEQEND",
                  "  0", "ENDSEC"}),
         ErrorKind::TypeMismatch, "Type mismatch: \"abc\" is not a number (POLYLINE at DXF line 6)"},
        {dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "CIRCLE", "  8", "0"}), ErrorKind::InputPastEnd,
         "Input past end of file"},
    };
    for (const Case& c : cases) {
        RunFixture run;
        run.options = testing::basicOutputOptions(); // the full output passes over an unreadable entity
        expectFailure([&] { run.convert(c.dxf); }, {c.kind, "", "", 0, c.message}, c.message);
    }
}

// The full output leaves out an entity it cannot read, with its fault and place, and converts the
// rest; faults of one type after the first are counted, and the run tells how many it passed over.
// A polyline's vertices after the fault are passed over with it.
TEST(ConversionRun, FullOutputPassesOverAnEntityItCannotRead) {
    const std::vector<std::string> face{"  0", "3DFACE", "  8", "0",  " 10", "0", " 20", "0", " 30", "0", " 11", "1",
                                        " 21", "0",      " 31", "0",  " 12", "1", " 22", "1", " 32", "0", " 13", "0",
                                        " 23", "1",      " 33", "0"};
    std::vector<std::string> lines{"  0", "SECTION", "  2", "ENTITIES"};
    auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    add({"  0", "POLYLINE", "  8", "0", " 70", "64", " 71", "3", " 72", "1", "  0", "VERTEX", "  8", "0", " 10", "x1",
         "  0", "VERTEX", "  8", "0", " 70", "128", " 71", "1", "  0", "SEQEND"});
    add(face);
    add({"  0", "3DFACE", "  8", "0", " 10", "abc"});
    add({"  0", "3DFACE", "  8", "0", " 10", "1e999"});
    add(face);
    add({"  0", "ENDSEC", "  0", "EOF"});
    RunFixture run;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    RunResult result = run.convert(text);
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(result.status, "Converted 2 3DObject(s).");
    EXPECT_EQ(run.state.entitiesPassedOver, 3);
    const std::vector<std::string> expected{
        "passed over a POLYLINE that cannot be read: Type mismatch: \"x1\" is not a number (VERTEX at DXF line 16)",
        "passed over a 3DFACE that cannot be read: Type mismatch: \"abc\" is not a number (3DFACE at DXF line 60)",
        "passed over a 3DFACE that cannot be read: 1 more like the first, not shown",
        "passed over 3 entity(s) that cannot be read; the first of each type is named above"};
    EXPECT_EQ(run.host.warnings, expected);
    const std::string include = run.file("house.inc");
    EXPECT_EQ(include.find("x1"), std::string::npos);
    EXPECT_NE(include.find("mesh2"), std::string::npos);
}

// CAD draws neither invisible entities (group 60 is 1) nor those of paper space (group 67 is 1) in
// the model: the full output leaves them out, so the view frames what is drawn; the basic output
// converts every face.
TEST(ConversionRun, FullOutputLeavesOutWhatCadDoesNotDrawInTheModel) {
    auto face = [](const char* code, const char* value, const char* z) {
        return dxfText({"  0", "3DFACE", "  8", "0", code, value, " 10", "0", " 20", "0", " 30", z, " 11", "1", " 21",
                        "0", " 31", z, " 12", "1", " 22", "1", " 32", z, " 13", "0", " 23", "1", " 33", z});
    };
    // A polyface mesh's point that no face numbers is not drawn either.
    const std::string polyface =
        dxfText({"  0", "POLYLINE", "  8", "0", " 70", "64", "  0", "VERTEX", "  8", "0", " 10", "0", " 20", "0", " 30",
                 "0", " 70", "192", "  0", "VERTEX", "  8", "0", " 10", "1", " 20", "0", " 30", "0", " 70", "192", "  0",
                 "VERTEX", "  8", "0", " 10", "1", " 20", "1", " 30", "0", " 70", "192", "  0", "VERTEX", "  8", "0",
                 " 10", "5", " 20", "5", " 30", "-81", " 70", "192", "  0", "VERTEX", "  8", "0", " 70", "128", " 71",
                 "1", " 72", "2", " 73", "3", "  0", "SEQEND"});
    const std::string dxf = dxfText({"  0", "SECTION", "  2", "ENTITIES"}) + face(" 67", "0", "0") +
                            face(" 67", "1", "-81") + face(" 60", "1", "-81") + polyface +
                            dxfText({"  0", "ENDSEC", "  0", "EOF"});
    RunFixture full;
    EXPECT_EQ(full.convert(dxf).status, "Converted 2 3DObject(s).");
    EXPECT_EQ(full.file("house.inc").find("<0,0,-81>"), std::string::npos);
    // The view looks at what is drawn, near height 0 (POV-Ray's second axis), not down to -81.
    const std::string scene = full.file("house.pov");
    const size_t lookAt = scene.find("look_at <");
    ASSERT_NE(lookAt, std::string::npos) << scene;
    const std::string target = scene.substr(lookAt + 9, scene.find('>', lookAt) - lookAt - 9);
    EXPECT_LT(std::fabs(std::stod(target.substr(target.find(',') + 1))), 1) << target;
    RunFixture basic;
    basic.options = testing::basicOutputOptions();
    EXPECT_EQ(basic.convert(dxf).status, "Converted 3 3DObject(s)."); // it has no polyface meshes
}

// A drawing of lines alone draws them as thin tubes, of a radius the scene declares (a 400th of
// the drawing's diagonal); beside a surface they stay out, unless asked for.
TEST(ConversionRun, LinesAreTubesWhenNothingElseIsDrawn) {
    const std::string line = dxfText({"  0", "LINE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "3", " 21",
                                      "4", " 31", "0"});
    const std::string noLength = dxfText({"  0", "LINE", "  8", "0", " 10", "1", " 20", "1", " 11", "1", " 21", "1"});
    const std::string face = dxfText({"  0", "3DFACE", "  8", "0", " 10", "0", " 20", "0", " 30", "0", " 11", "1",
                                      " 21", "0", " 31", "0", " 12", "1", " 22", "1", " 32", "0"});
    auto drawing = [](const std::string& entities) {
        return dxfText({"  0", "SECTION", "  2", "ENTITIES"}) + entities + dxfText({"  0", "ENDSEC", "  0", "EOF"});
    };
    const std::string declared = "#declare RayXWireRadius = ";
    RunFixture lines;
    EXPECT_EQ(lines.convert(drawing(line + noLength)).status, "Converted 1 3DObject(s).");
    EXPECT_NE(lines.file("house.inc").find("#ifdef (RayXWireRadius) union {\n"
                                           "     cylinder { <0, 0, 0>, <3, 0, 4>, RayXWireRadius }\n"),
              std::string::npos);
    EXPECT_NE(lines.file("house.pov").find(declared + "0.0125;"), std::string::npos) << lines.file("house.pov");
    RunFixture withFace;
    EXPECT_EQ(withFace.convert(drawing(line + face)).status, "Converted 1 3DObject(s).");
    EXPECT_EQ(withFace.file("house.pov").find(declared), std::string::npos);
    RunFixture asked;
    asked.options.wires = true;
    asked.options.wireRadius = 0.5;
    EXPECT_EQ(asked.convert(drawing(line + face)).status, "Converted 2 3DObject(s).");
    EXPECT_NE(asked.file("house.pov").find(declared + "0.5;"), std::string::npos);
}

TEST(ConversionRun, EveryRunStartsFromCleanState) {
    RunFixture run;
    // Values that no new run starts with, as if an earlier run had left them behind.
    run.state.cameraDeclared = true;
    run.state.photonsUsed = true;
    run.state.objectCount = 7;
    run.state.spinnerPhase = 3;
    run.convert(kEntitiesOnly);
    EXPECT_FALSE(run.state.cameraDeclared);
    EXPECT_FALSE(run.state.photonsUsed);
    // The drawing adds no object, so a count that was carried over would still be 7.
    EXPECT_EQ(run.state.objectCount, 0);
    // The macro text is set by the run itself; the test does not fill it in beforehand.
    EXPECT_EQ(run.state.readPathMacro, buildReadPathMacro());
    EXPECT_NE(run.state.spinnerPhase, 3); // the spinner runs on
}

} // namespace
} // namespace vellomar
