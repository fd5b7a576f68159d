/*
 * Builds DXF drawings whose solids carry object descriptions as extended data, converts them
 * in-process and lets POV-Ray judge the generated scene language. Each test lists entities as flat
 * sequences of keywords, braces and values; drawing() encodes them, and RenderRun::render()
 * converts the text, writes a scene around the include file and renders it. Options and the
 * photons flag must be set before render(), which does all of this in one call. After it, the
 * run's state and host hold what the conversion counted and warned about.
 */
#include "support/processes.h"
#include "support/run_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomar::testing {
namespace {

struct Entity {
    // The scene in RenderRun declares surfaces for WOOD, METAL and GLASS, and the tests put their
    // solids on these layers; layer 0 carries light sources. A solid on a new layer needs a
    // declare there too.
    std::string layer;
    std::vector<std::string> items; // braces become control strings, the rest strings
};

std::string drawing(const std::vector<Entity>& entities) {
    std::string text = dxfText({"  0", "SECTION", "  2", "ENTITIES"});
    for (const Entity& entity : entities) {
        text += dxfText({"  0", "3DSOLID", "  8", entity.layer, "1001", "RAYXDATA001"});
        // The comparison takes the whole item, so "{" becomes a 1002 group, while a text such as
        // "say {x}" stays one 1000 string. An empty item is written as well, as a 1000 group with
        // an empty value, which keeps the values after it in their places.
        for (const std::string& item : entity.items) text += dxfText({item == "{" || item == "}" ? "1002" : "1000", item});
    }
    return text + dxfText({"  0", "ENDSEC", "  0", "EOF"});
}

// Converts the drawing and renders its include file in a scene of its own: camera, light,
// stand-in surfaces for the layers and, when asked, the global photon settings.
struct RenderRun : RunFixture {
    bool photons = false;

    RenderRun() : RunFixture("drawing.pov") {
        options.fontFile = "timrom.ttf";
        options.newTextureFile = false;
        options.blockFileOnly = true; // the test writes its own scene
    }

    ProcessResult render(const std::vector<Entity>& entities) {
        convert(drawing(entities));
        // The global_settings block stays open here so that the photon settings can go inside it;
        // the closing brace follows after the condition. colors.inc defines White, which the
        // scene's light and some of the drawings' light sources use.
        std::string scene = "#version 3.7;\n#include \"colors.inc\"\nglobal_settings { assumed_gamma 1.0";
        if (photons) scene += " photons { gather 20, 100 radius 0.2, 2, 0.2 autostop 45 }";
        scene += " }\n"
                 "#declare WOOD = texture { pigment { color rgb <0.6, 0.4, 0.2> } }\n"
                 "#declare METAL = texture { pigment { color rgb 0.7 } finish { reflection 0.3 } }\n"
                 "#declare GLASS = material { texture { pigment { color rgbf <1, 1, 1, 0.9> } }"
                 " interior { ior 1.5 } }\n"
                 "#include \"drawing.inc\"\n"
                 "camera { location <0, 8, -14> look_at <0, 1, 0> }\n"
                 "light_source { <10, 20, -10> color White }\n"
                 "plane { y, -1 pigment { color rgb 0.8 } }\n"
                 "object { defaultobject }\n";
        writeFile(dir.file("scene.pov"), scene);
        return renderWithPovray(dir.path().string(), "scene.pov");
    }
};

const std::vector<std::string> kTranslate{"translate", "{", "0", "0", "0", "1", "2", "0.5", "}"};

// Puts modifiers inside an object by inserting them before its last item, which must be the
// closing brace; the list may not be empty. For example {"torus", "{", "1", "0.25", "}"} with
// {"scale", "{", "0.8", "}"} gives torus { 1 0.25 scale { 0.8 } }. The items are taken by value,
// so the caller's list stays as it was.
std::vector<std::string> with(std::vector<std::string> items, const std::vector<std::string>& more) {
    items.insert(items.end() - 1, more.begin(), more.end());
    return items;
}

TEST(ParametricRender, EveryKeywordAndModifierRenders) {
    RenderRun run;
    std::vector<Entity> entities{
        {"0", {"light_source", "{", "3", "-4", "6", "8", "2", "White", "}"}},
        {"0", {"light_source", "{", "-3", "-4", "6", "0", "1", "", "}"}},
        {"METAL", {"text", "{", "Vellomar", "0.2", "-3", "-2", "3", "}"}},
        {"WOOD", with({"box", "{", "0", "0", "0", "1", "1", "0", "1", "}"}, kTranslate)},
        {"WOOD", with({"box", "{", "2", "0", "0", "3", "1", "0", "1.5", "}"}, {"scale", "{", "X", "}"})},
        {"GLASS", {"sphere", "{", "-2", "0", "1", "1", "}"}},
        {"WOOD", with({"cone", "{", "4", "0", "0", "4", "0", "2", "1", "}"}, {"rotate", "{", "z", "30", "}"})},
        {"WOOD", with({"cylinder", "{", "-4", "0", "0", "-4", "0", "2", "0.5", "}"}, {"scale", "{", "Y", "}"})},
        {"METAL", with({"torus", "{", "1", "0.25", "}"},
                       {"rotate", "{", "x", "90", "}", "rotate", "{", "Y", "-15", "}", "translate", "{", "0", "0",
                        "0", "0", "3", "1", "}", "scale", "{", "0.8", "}"})},
        {"WOOD", {"prism", "{", "", "", "0", "1", "0", "5", "-3", "0", "6", "-3", "0", "5.5", "-2", "0", "}"}},
        {"WOOD", {"lathe", "{", "", "", "", "", "0", "0.5", "0", "0", "1", "1", "0", "0.5", "2", "0", "}"}},
        {"WOOD", {"merge", "{", "sphere", "{", "0", "3", "0", "0.5", "}", "sphere", "{", "0.5", "3", "0", "0.5", "}", "}"}},
        {"WOOD", {"difference", "{", "box", "{", "-1", "-3", "0", "0", "-2", "0", "1", "}", "sphere", "{", "-0.5",
                  "-2.5", "1", "0.6", "}", "}"}},
        {"WOOD", {"intersection", "{", "sphere", "{", "2", "-3", "0", "0.8", "}", "box", "{", "1.5", "-3.5", "0",
                  "2.5", "-2.5", "0", "0.6", "}", "}"}},
        {"WOOD", {"union", "{", "sphere", "{", "-5", "3", "0", "0.4", "}", "cylinder", "{", "-5", "3", "0", "-5",
                  "3", "1", "0.1", "}", "}"}},
    };
    ProcessResult render = run.render(entities);
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
    // An entity counts once, light sources included, and a group counts as one object whatever it
    // holds: the merge of two spheres adds 1, not 3.
    EXPECT_EQ(run.state.objectCount, static_cast<long>(entities.size()));
}

// POV-Ray 3.7's object photons block, with and without collecting, and the global settings.
TEST(ParametricRender, PhotonsObjectRenders) {
    RenderRun run;
    run.photons = true;
    ProcessResult render = run.render({
        {"GLASS", with({"sphere", "{", "0", "0", "1", "1.2", "}"},
                       {"photons", "{", "1", "1", "1", "0", "}", "translate", "{", "0", "0", "0", "0", "0", "0.2", "}"})},
        {"METAL", with({"box", "{", "2", "-1", "-1", "3", "1", "0", "1", "}"}, {"photons", "{", "0.5", "0", "1", "1", "}"})},
        {"0", with({"light_source", "{", "-3", "-4", "6", "0", "1", "White", "}"}, {"photons", "{", "1", "1", "1", "1", "}"})},
    });
    // The global photon settings come from the test's own scene, so a clean render alone would not
    // show that the conversion noticed the photons groups in the drawing.
    EXPECT_TRUE(run.state.photonsUsed);
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
}

TEST(ParametricRender, NestedGroupWithModifiersRenders) {
    RenderRun run;
    ProcessResult render = run.render({
        {"WOOD", {"union", "{",
                  "difference", "{",
                  "box", "{", "-1", "-1", "0", "1", "1", "0", "2", "rotate", "{", "z", "45", "}", "}",
                  "intersection", "{",
                  "sphere", "{", "0", "0", "1", "1.2", "}",
                  "cylinder", "{", "0", "0", "0", "0", "0", "2", "0.8", "scale", "{", "1.1", "}", "}",
                  "rotate", "{", "x", "10", "}", "}",
                  "photons", "{", "1", "0", "0", "1", "}", "}",
                  "torus", "{", "1.5", "0.2", "translate", "{", "0", "0", "0", "0", "0", "1", "}", "}",
                  "translate", "{", "0", "0", "0", "1", "0", "0", "}", "rotate", "{", "w", "20", "}",
                  "scale", "{", "X", "}", "}"}},
    });
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
    // Exactly one warning also shows that the rotations about z and x, the scales and the photons
    // group inside the nested objects were accepted without complaint.
    EXPECT_EQ(run.host.warnings.size(), 1u); // the rotation about "w" is left out
}

TEST(ParametricRender, ProfileSplinesRender) {
    RenderRun run;
    std::vector<std::string> outline{"0", "0", "", "2", "0", "", "2", "1", "", "1", "2", "", "0", "1", ""};
    // Builds a prism or a lathe from the same five outline points, each two coordinates and an
    // empty third item. The spline value stands right before the points, so "0" and "1" give two
    // objects that differ in nothing else. The list ends with the closing brace, as with() needs
    // it.
    auto profile = [&](const std::string& keyword, const std::string& spline) {
        std::vector<std::string> items{keyword, "{", "", "", "0", "1.5", spline};
        items.insert(items.end(), outline.begin(), outline.end());
        items.push_back("}");
        return items;
    };
    ProcessResult render = run.render({
        {"WOOD", profile("prism", "0")},
        {"WOOD", with(profile("prism", "1"), {"translate", "{", "0", "0", "0", "-4", "0", "0", "}"})},
        {"WOOD", with(profile("lathe", "0"), {"translate", "{", "0", "0", "0", "4", "0", "0", "}"})},
        {"WOOD", with(profile("lathe", "1"), {"translate", "{", "0", "0", "0", "0", "3", "0", "}"})},
    });
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
}

// Fonts that ship with Debian's POV-Ray; the string holds the characters that need escaping.
TEST(ParametricRender, TextWithAShippedFontRenders) {
    for (const char* font : {"crystal.ttf", "timrom.ttf"}) {
        RenderRun run;
        run.options.fontFile = font;
        // The text reaches POV-Ray as a string literal, where a bare quote would end it early and
        // a bare backslash would start an escape.
        ProcessResult render = run.render({
            {"METAL", {"text", "{", "say \"hi\" \\ {x}", "0.3", "-4", "0", "1", "scale", "{", "1.5", "}", "}"}},
        });
        EXPECT_TRUE(renderedCleanly(render)) << font << "\n" << render.err;
    }
}

// POV-Ray takes string literals of up to 255 characters; longer text is joined from pieces.
TEST(ParametricRender, LongTextRenders) {
    RenderRun run;
    run.options.fontFile = "timrom.ttf";
    std::string text;
    // Each round adds two characters, so the text is 400 long before escaping, well over the
    // limit. A backslash and a quote come in every seventh round, 29 times, which spreads
    // characters that need escaping over the whole length.
    for (int i = 0; i < 200; ++i) text += i % 7 == 0 ? "\\\"" : "ab";
    ProcessResult render = run.render({{"METAL", {"text", "{", text, "0.3", "-4", "0", "1", "}"}}});
    EXPECT_TRUE(renderedCleanly(render)) << render.err;
}

} // namespace
} // namespace vellomar::testing
