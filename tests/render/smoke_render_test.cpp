#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vellomar::testing {
namespace {

// The render harness itself: a clean scene renders, a broken one is caught.
TEST(PovrayHarness, TellsACleanSceneFromAParseError) {
    TempDir dir;
    // colors.inc without assumed_gamma gives a "Possible Parse Error" warning, which is no failure.
    writeFile(dir.file("ok.pov"), "#include \"colors.inc\"\n"
                                  "camera { location <0,1,-3> look_at <0,0,0> }\n"
                                  "light_source { <2,4,-3> color rgb 1 }\n"
                                  "sphere { <0,0,0>, 1 pigment { color rgb <1,0,0> } }\n");
    writeFile(dir.file("bad.pov"), "sphere { <0,0,0>, 1 pigment { colour_of_nothing } }\n");
    ProcessResult ok = renderWithPovray(dir.path().string(), "ok.pov");
    EXPECT_TRUE(renderedCleanly(ok)) << ok.err;
    ProcessResult bad = renderWithPovray(dir.path().string(), "bad.pov");
    EXPECT_FALSE(renderedCleanly(bad));
}

} // namespace
} // namespace vellomar::testing
