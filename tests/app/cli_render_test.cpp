// vellomar-cli's render options where no POV-Ray runs: usage errors, and a POV-Ray that is not
// there. Renders with the real POV-Ray are in tests/render/cli_render_test.cpp.
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

// Checks how the command line turns down a render before any POV-Ray is started. One test points
// VELLOMAR_POVRAY at a program that does not exist and expects status 1 with nothing converted;
// the other feeds in faulty arguments and expects status 2. Both work in the fixture's temporary
// folder.
class CliRender : public ::testing::Test {
protected:
    // Runs after a failed test too, so the made-up renderer does not leak into later tests of the
    // same process.
    void TearDown() override { ::unsetenv("VELLOMAR_POVRAY"); }
    TempDir dir;
};

TEST_F(CliRender, WithoutPovRayNothingIsConverted) {
    writeFile(dir.file("still.dxf"), dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));
    ::setenv("VELLOMAR_POVRAY", "no-such-povray", 1);
    ProcessResult missing = runCli({"still.dxf", "-o", "missing.pov", "--render"}, dir.path().string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "vellomar-cli: POV-Ray is not installed: there is no program \"no-such-povray\" to run "
                           "(on Debian: apt-get install povray)\n");
    EXPECT_EQ(missing.out, "");
    EXPECT_FALSE(fs::exists(dir.file("missing.inc")));
}

TEST_F(CliRender, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"a.dxf", "--size", "800"}, "--size 800: give the width and height in pixels, such as 800x600"},
        {{"a.dxf", "--size", "0x600"}, "--size 0x600: give the width"},
        {{"a.dxf", "--size"}, "option --size needs a size"},
        {{"a.dxf", "--render", "--blocks-only"}, "--render needs the scene file, which --blocks-only leaves out"},
    };
    // No a.dxf is created in the folder, so these errors have to be found from the arguments,
    // before the drawing is opened.
    for (const auto& c : cases) {
        ProcessResult result = runCli(c.args, dir.path().string());
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace vellomar::testing
