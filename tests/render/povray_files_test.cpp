#include "render/povray_files.h"
#include "render/render_error.h"

#include <gtest/gtest.h>

namespace vellomar::render {
namespace {

// What POV-Ray 3.7's option parser takes, as tried with it: a quoted name holds blanks, ";", "=",
// "#" and the other quote; a name with both quotes or a byte outside ASCII has no form.
TEST(PovrayFiles, QuotesANameAsPovRaysOptionsTakeIt) {
    const struct {
        const char* name;
        std::optional<std::string> quoted;
    } cases[] = {
        {"house.png", "house.png"},
        {".vellomar-render-12-0-part.png", ".vellomar-render-12-0-part.png"},
        {"out/house.png", "out/house.png"},
        {"My House.png", "\"My House.png\""},
        {"a;b=c#d.png", "\"a;b=c#d.png\""},
        {"it's.png", "\"it's.png\""},
        {"a\"b.png", "'a\"b.png'"},
        {"a\\b.png", "\"a\\b.png\""},
        {"-x.png", "\"-x.png\""},
        {"", "\"\""},
        {"it's \"x\".png", std::nullopt},
        {"K\xC3\xBC" "che.png", std::nullopt},
        {"tab\t.png", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(povrayQuoted(c.name), c.quoted) << c.name;
    EXPECT_EQ(fileOption("+O", "My House.png"), "+O\"My House.png\"");
    EXPECT_THROW(fileOption("+O", "K\xC3\xBC" "che.png"), RenderError);
}

TEST(PovrayFiles, MessagesNameTheSceneByItsOwnName) {
    EXPECT_EQ(sceneInputOption(), "+I/dev/fd/3");
    EXPECT_EQ(shownFileName("/dev/fd/3", "My House.pov"), "My House.pov");
    EXPECT_EQ(shownFileName("My HouseT.inc", "My House.pov"), "My HouseT.inc");
}

} // namespace
} // namespace vellomar::render
