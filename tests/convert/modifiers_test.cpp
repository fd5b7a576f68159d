#include "convert/convert_context.h"
#include "convert/modifiers.h"
#include "foundation/errors.h"
#include "output/object_text.h"
#include "support/recording_host.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vellomar {
namespace {

using testing::expectFailure;

using testing::RecordingHost;

struct ModifierRun {
    RecordingHost host;
    ObjectState state;
    ConversionOptions options;
    std::string convert(std::string_view body, int p, int level = 1) {
        state.indentLevel = level;
        return convertModifiers(body, p, "box", ConvertContext{options, host, state});
    }
};

TEST(Modifiers, EachGroupGivesItsLine) {
    struct Case {
        const char* body;
        const char* text;
    } cases[] = {
        // from the drawing point (1, 2, 3) to (4, 6, 8), second and third coordinates swapped
        {"translate,{,1,2,3,4,6,8,}", "     translate <3, 5, 4>\n"},
        // values read leniently, a missing one as 0, differences in double precision
        {"translate,{,0.1,a,,0.3,2.5x,,}", "     translate <0.2, 0, 2.5>\n"},
        {"rotate,{,Y,30,}", "     rotate z*-30\n"},
        {"rotate,{,z,-90,}", "     rotate y*90\n"},
        {"rotate,{,X,45deg,}", "     rotate x*-45\n"},
        {"rotate,{,x,,}", "     rotate x*0\n"},
        {"scale,{,X,}", "     scale <1, -1, 1>\n"},
        {"scale,{,Y,}", "     scale <1, 1, -1>\n"},
        {"scale,{,x,}", "     scale x\n"},
        {"scale,{,2,}", "     scale 2\n"},
        {"photons,{,0.5,1,0,1,}",
         "     photons {\n          target 0.5\n          refraction 1\n          reflection 0\n"
         "          collect off\n     }"},
        {"photons,{,2,0,1,1.0,}",
         "     photons {\n          target 2\n          refraction 0\n          reflection 1\n"
         "          collect off\n     }"},
        {"photons,{,1,1,1,0,}", "     photons {\n          target 1\n          refraction 1\n          reflection 1\n     }"},
        // the photons block ends without a line end, so the next line goes on from its brace
        {"photons,{,1,1,0,0,},translate,{,0,0,0,1,2,3,}",
         "     photons {\n          target 1\n          refraction 1\n          reflection 0\n"
         "     }     translate <1, 3, 2>\n"},
        {"translate,{,0,0,0,1,0,0,},rotate,{,z,90,},scale,{,3,}",
         "     translate <1, 0, 0>\n     rotate y*-90\n     scale 3\n"},
        // a misplaced keyword ends the run of groups
        {"scale,{,2,},x,translate,{,0,0,0,1,0,0,}", "     scale 2\n"},
        // not a modifier at p: nothing, and the next item is looked at
        {"box,scale,{,2,}", "     scale 2\n"},
        {"box,{,0,0,0,1,1,1,}", ""},
    };
    for (const Case& c : cases) {
        ModifierRun run;
        EXPECT_EQ(run.convert(c.body, 0), c.text) << c.body;
    }
}

TEST(Modifiers, StartAtTheGivenItemAndIndentLevel) {
    ModifierRun run;
    EXPECT_EQ(run.convert("0,0,0,1,scale,{,2,}", 4, 3), "               scale 2\n");
    EXPECT_EQ(run.convert("0,0,0,1,scale,{,2,}", 4, 0), "scale 2\n");
}

TEST(Modifiers, ShowEveryKeywordAsStatus) {
    ModifierRun run;
    run.convert("translate,{,0,0,0,1,0,0,},rotate,{,z,90,},scale,{,3,}", 0);
    std::vector<std::string> statuses{"translate", "rotate", "scale"};
    EXPECT_EQ(run.host.statuses, statuses);
}

// A light's photons block takes only refraction and reflection; POV-Ray refuses "target" there.
TEST(Modifiers, LightPhotonsBlockHoldsRefractionAndReflection) {
    ModifierRun run;
    run.state.indentLevel = 1;
    EXPECT_EQ(convertModifiers("photons,{,0.5,1,0,1,}", 0, "light_source", ConvertContext{run.options, run.host, run.state}),
              "     photons {\n          refraction 1\n          reflection 0\n     }");
    EXPECT_TRUE(run.state.photonsUsed);
}

TEST(Modifiers, PhotonsGroupMarksPhotonsUsed) {
    ModifierRun run;
    run.convert("scale,{,2,}", 0);
    EXPECT_FALSE(run.state.photonsUsed);
    run.convert("photons,{,1,1,0,0,}", 0);
    EXPECT_TRUE(run.state.photonsUsed);
    run.convert("scale,{,2,}", 0);
    EXPECT_TRUE(run.state.photonsUsed); // never cleared here
}

// POV-Ray refuses "rotate *-30": the rotation is left out and the user told, once in a run; the
// others are counted and told as one at its end.
TEST(Modifiers, RotateAboutNoKnownAxisIsLeftOutWithAWarning) {
    ModifierRun run;
    EXPECT_EQ(run.convert("rotate,{,w,30,},scale,{,2,}", 0), "     scale 2\n");
    std::vector<std::string> warnings{"rotate axis \"w\" of the box object is not x, y or z: rotation left out"};
    EXPECT_EQ(run.host.warnings, warnings);
    for (int i = 0; i < 1000; ++i) run.convert("rotate,{,,30,}", 0);
    EXPECT_EQ(run.host.warnings, warnings);
    run.state.warnings.reportRepeats(run.host);
    warnings.push_back("rotate axis not x, y or z: 1000 more like the first, not shown");
    EXPECT_EQ(run.host.warnings, warnings);
}

TEST(Modifiers, IgnoreFlagMustBeANumber) {
    for (const char* body : {"photons,{,1,1,0,,}", "photons,{,1,1,0,yes,}", "photons,{,1,1,0"}) {
        ModifierRun run;
        expectFailure([&] { run.convert(body, 0); }, {ErrorKind::TypeMismatch, "", "", 0, "ignore flag"}, body);
    }
}

TEST(Modifiers, NegateNumberGivesTheOppositeAngle) {
    EXPECT_EQ(negateNumber(30), -30);
    EXPECT_EQ(negateNumber(-90), 90);
    EXPECT_FALSE(std::signbit(negateNumber(0)));
}

} // namespace
} // namespace vellomar
