/*
 * Runs whole conversions of small DXF drawings and checks what a run leaves behind: the text in
 * the include file, the status line, the warnings, the shared state and the failure message.
 * Helpers build an entity's lines, wrap them into a drawing and hand that to a fixture which
 * converts it. The expected messages show that the items of an entity reach the converter joined
 * by commas as one parameter list, and that a run adds the entity's type and DXF line to what the
 * object's conversion reports. Tests that loop over cases take a new fixture for each one, so
 * warnings and indentation cannot carry over.
 */
#include "convert/convert_context.h"
#include "convert/xdata_object.h"
#include "foundation/errors.h"
#include "foundation/text_sink.h"
#include "output/object_text.h"
#include "support/expect_failure.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vellomar {
namespace {

using testing::expectFailure;
using testing::failureWithMessage;
using testing::RecordingHost;

// An ENTITIES-only drawing; the first entity's type line is DXF line 6.
std::string drawing(const std::vector<std::string>& entityLines) {
    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (const std::string& line : entityLines) text += line + "\r\n";
    return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// An entity of the given type on a layer that carries the items as extended data: braces as
// control strings, everything else as strings.
std::vector<std::string> xdataEntity(const std::string& type, const std::string& layer,
                                     const std::vector<std::string>& items) {
    // The application name must come before the items, since DXF extended data belongs to the 1001
    // group ahead of it. Each item then takes two lines, its group code and its value, so an empty
    // item still gives an empty value line.
    std::vector<std::string> lines{"  0", type, "  8", layer, "1001", "RAYXDATA001"};
    for (const std::string& item : items) {
        lines.push_back(item == "{" || item == "}" ? "1002" : "1000");
        lines.push_back(item);
    }
    return lines;
}

// One conversion into scene.pov with its include file scene.inc. The host, state and options stay
// readable after the run, and options must be changed before convert is called.
struct DrawingRun : testing::RunFixture {
    DrawingRun() : RunFixture("scene.pov") {
        host.keepStatuses = true;
        options.basicOutput = true;
    }
    // The include file between the declaration line and the closing braces.
    std::string objects() const {
        // Both the opening text and the closing braces must be in the file, as the positions found
        // are used without a check; call this only after a run that succeeded.
        std::string include = file("scene.inc");
        std::string opening = "#declare defaultobject = object { union {\r\n";
        // The last match is needed, because a union whose last line is a child's brace ends in the
        // same characters as the enclosing declaration. A search from the front would stop inside
        // such an object and cut off its end.
        size_t start = include.find(opening) + opening.size();
        return include.substr(start, include.rfind("     }\n}\n\r\n") - start);
    }
};

// The POINT carries no extended data and is neither written nor counted, which leaves 2 of the 3
// entities. The TEXT counts because of its items, not its type. The sphere at 1, 2, 3 comes out as
// <1, 3, 2>, second and third coordinates swapped, and only the entity on layer WOOD gets a
// texture line.
TEST(ParametricRun, ObjectsAreWrittenAndCountedOthersPassedOver) {
    DrawingRun run;
    std::vector<std::string> lines = xdataEntity("3DSOLID", "WOOD", {"sphere", "{", "1", "2", "3", "0.5", "}"});
    for (const char* line : {"  0", "POINT", "  8", "0", " 10", "1", " 20", "2", " 30", "3"})
        lines.push_back(line);
    for (const std::string& line :
         xdataEntity("TEXT", "0", {"union", "{", "box", "{", "0", "0", "0", "1", "1", "0", "1", "}", "}"}))
        lines.push_back(line);
    RunResult result = run.convert(drawing(lines));
    EXPECT_EQ(result.status, "Converted 2 3DObject(s).");
    EXPECT_EQ(run.objects(), "sphere {\n     <1, 3, 2>, 0.5\n     texture { WOOD }\n}\n\r\n"
                             "union {\n     box {\n          <0, 0, 0>,\n          <1, 1, 1>\n     }\n}\n\r\n");
    // Each status is searched for singly, so other statuses and their order do not matter here.
    for (const char* status : {"Converting sphere object...", "Converting union object...", "Converting box object..."})
        EXPECT_NE(std::find(run.host.statuses.begin(), run.host.statuses.end(), status), run.host.statuses.end())
            << status;
}

// The photons group sits among the sphere's own items, so the flag has to come up from a modifier
// inside an object to the state of the run.
TEST(ParametricRun, PhotonsGroupMarksTheRun) {
    DrawingRun run;
    run.convert(drawing(xdataEntity("3DSOLID", "0", {"sphere", "{", "0", "0", "0", "1", "photons", "{", "1", "1", "0",
                                                     "1", "}", "}"})));
    EXPECT_TRUE(run.state.photonsUsed);
}

// The unknown axis costs only the rotation: the box is written without it and still counted. The
// same warning from convertModifiers alone has no place in it; the entity and line in brackets are
// added on the way through the run.
TEST(ParametricRun, RotateAboutAnUnknownAxisWarnsAndGoesOn) {
    DrawingRun run;
    RunResult result = run.convert(drawing(xdataEntity("3DSOLID", "0", {"box", "{", "0", "0", "0", "1", "1", "0", "1",
                                                                        "rotate", "{", "w", "30", "}", "}"})));
    EXPECT_EQ(result.status, "Converted 1 3DObject(s).");
    EXPECT_EQ(run.objects(), "box {\n     <0, 0, 0>,\n     <1, 1, 1>\n}\n\r\n");
    std::vector<std::string> warnings{
        "rotate axis \"w\" of the box object is not x, y or z: rotation left out (3DSOLID at DXF line 6)"};
    EXPECT_EQ(run.host.warnings, warnings);
}

TEST(ParametricRun, BadInputEndsTheRunNamingKindEntityAndLine) {
    // Each case breaks one rule of the parameter list. An empty item is refused as a fade
    // distance, although a translate group reads a missing value as 0. Items are counted from 0
    // after the opening brace: in "prism,{,,,0,1,0,}" item 5 is the empty text between the last
    // comma and the closing brace, so the outline has no point. The last three have no brace,
    // nothing between the braces, and no closing brace.
    struct Case {
        std::string type;
        std::vector<std::string> items;
        const char* message;
    } cases[] = {
        {"3DSOLID", {"light_source", "{", "0", "0", "5", "", "1", "", "}"},
         "Type mismatch: fade distance \"\" of the light_source object is not a number (3DSOLID at DXF line 6)"},
        {"POINT", {"sphere", "{", "0", "0", "0", "1", "photons", "{", "1", "1", "0", "on", "}", "}"},
         "Type mismatch: ignore flag \"on\" of the sphere object's photons group is not a number (POINT at DXF line 6)"},
        {"3DSOLID", {"prism", "{", "", "", "0", "1", "0", "0", "high", "0", "}"},
         "Type mismatch: y value \"high\" of the prism object is not a number (3DSOLID at DXF line 6)"},
        {"3DSOLID", {"lathe", "{", "", "", "", "", "quadratic", "1", "0", "0", "}"},
         "Type mismatch: spline selector \"quadratic\" of the lathe object is not a number (3DSOLID at DXF line 6)"},
        {"3DSOLID", {"prism", "{", "", "", "0", "1", "0", "}"},
         "Subscript out of range: the outline of the prism object has no point (item 5 \"\" is not a number) "
         "(3DSOLID at DXF line 6)"},
        {"TEXT", {"sphere", "0", "0", "0", "1"},
         "Bad input: parameter list \"sphere,0,0,0,1\" has no \"{\" (TEXT at DXF line 6)"},
        {"3DSOLID", {"box", "{", "}"},
         "Bad input: parameter list \"box,{,}\" has an empty brace group (3DSOLID at DXF line 6)"},
        {"3DSOLID", {"box", "{", "0", "0"},
         "Bad input: parameter list \"box,{,0,0\" has a \"{\" without a \"}\" after it (3DSOLID at DXF line 6)"},
    };
    for (const Case& c : cases) {
        DrawingRun run;
        expectFailure([&] { run.convert(drawing(xdataEntity(c.type, "0", c.items))); }, failureWithMessage(c.message),
                      c.message);
        // A failure leaves the conversion from within an object, so the indent level has to be
        // restored on that way out as well.
        EXPECT_EQ(run.state.indentLevel, 0);
    }
}

// Scene code in an item of the drawing would run when the scene is rendered: the conversion ends
// at the entity, naming the object, the item and the DXF line, and writes nothing.
TEST(ParametricRun, SceneCodeInAnItemEndsTheConversion) {
    // The radius item contains commas, and the joined list is split at them again. The value
    // tested as a number therefore ends at "(F", which is why the message quotes only that part.
    // The leading "1" does not make it a number.
    DrawingRun run;
    std::vector<std::string> lines = xdataEntity(
        "3DSOLID", "0",
        {"sphere", "{", "0", "0", "0", "1 } #fopen F \"pwned.txt\" write #write (F, \"x\") #fclose F sphere { 0, 1", "}"});
    expectFailure([&] { run.convert(drawing(lines)); },
                  failureWithMessage("Type mismatch: radius \"1 } #fopen F \"pwned.txt\" write #write (F\" of the sphere "
                                     "object is not a number (3DSOLID at DXF line 6)"));
    EXPECT_FALSE(run.exists("scene.inc"));
    EXPECT_FALSE(run.exists("scene.pov"));
}

// A group far larger than the sink holds at once goes into the file in pieces, with the bytes it
// has as one text.
TEST(ParametricRun, ALargeGroupStreamsIntoTheIncludeFileUnchanged) {
    // 60 unions around 3000 spheres. Indentation stops growing at level 40, which is 200 spaces,
    // so the first two lines of each sphere alone bring more than 400 bytes, and all of them more
    // than 1.2 million.
    std::vector<std::string> items;
    for (int depth = 0; depth < 60; ++depth) items.insert(items.end(), {"union", "{"});
    for (int k = 0; k < 3000; ++k)
        items.insert(items.end(), {"sphere", "{", std::to_string(k), "0", "0", "1", "scale", "{", "2", "}", "}"});
    for (int depth = 0; depth < 60; ++depth) items.push_back("}");
    // Joined by hand just as the run joins an entity's items, so that both conversions start from
    // the same list.
    std::string list;
    for (const std::string& item : items) list += (list.empty() ? "" : ",") + item;

    RecordingHost host;
    ObjectState state;
    ConversionOptions options;
    const std::string whole = convertXDataObject(list, "WOOD", ConvertContext{options, host, state});
    // Without this the comparison could pass on a text that fits into the sink in one piece and
    // would prove nothing about streaming. It is an ASSERT because the rest has no meaning then.
    ASSERT_GT(whole.size(), 4 * TextSink::kThreshold);
    DrawingRun run;
    run.convert(drawing(xdataEntity("3DSOLID", "WOOD", items)));
    // The run puts a line end of its own after each object, which the direct conversion does not
    // return.
    EXPECT_EQ(run.objects(), whole + "\r\n");
}

// Scenes are often rendered on other machines, so the font stays as given; a font that POV-Ray
// cannot open here is said once.
TEST(ParametricRun, AFontThisMachineLacksIsWarnedOfOnce) {
    const std::vector<std::string> text = xdataEntity("TEXT", "0", {"text", "{", "hi", "0.1", "0", "0", "0", "}"});
    std::vector<std::string> twoTexts = text;
    twoTexts.insert(twoTexts.end(), text.begin(), text.end());
    const std::string warning = "the text objects use the font file c:\\windows\\fonts\\arial.ttf, which POV-Ray "
                                "cannot open on this machine, so the scene will not render here; name another with "
                                "--font, such as timrom.ttf, a font that POV-Ray ships";
    // The two cases that expect a warning rely on their font file not being there to open where
    // the tests run.
    struct Case {
        const char* name;
        std::vector<std::string> entities;
        std::string font; // empty: the default
        size_t warnings;
    } cases[] = {
        {"two text objects, the default font", twoTexts, "", 1},
        {"a font POV-Ray ships", text, "timrom.ttf", 0},
        {"a font beside the scene", text, "mine.ttf", 0},
        {"a font that is nowhere", text, "/nowhere/mine.ttf", 1},
        {"no text object", xdataEntity("3DSOLID", "0", {"sphere", "{", "0", "0", "0", "1", "}"}), "", 0},
    };
    for (const Case& c : cases) {
        DrawingRun run;
        // The file is no font and still brings no warning, so being able to open it is enough. It
        // has to exist before the conversion starts.
        testing::writeFile(run.dir.file("mine.ttf"), "not really a font");
        if (!c.font.empty()) run.options.fontFile = c.font;
        run.convert(drawing(c.entities));
        EXPECT_EQ(run.host.warnings.size(), c.warnings) << c.name;
        // The full text is compared for the default font only, since the message names the font
        // file and would differ for another.
        if (c.warnings > 0 && c.font.empty()) {
            EXPECT_EQ(run.host.warnings[0], warning) << c.name;
        }
    }
}

} // namespace
} // namespace vellomar
