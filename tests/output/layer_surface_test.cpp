/*
 * Pins the line that gives an object its surface in the scene: a texture or a material, the name
 * it refers to and, for some colours, a pigment. layerSurfaceLine and its appending twin look at
 * the layer and the options, while appendSurfaceLine also weighs the object's colour and whether
 * it stands in the drawing or in a block. readEntityColour makes that colour from the texts of two
 * DXF groups. Inside a block an empty result is an answer in its own right: the object then takes
 * what the reference gives it.
 */
#include "convert/converter_checks.h"
#include "convert/surface.h"
#include "foundation/conversion_options.h"
#include "output/layer_surface.h"

#include <gtest/gtest.h>

namespace vellomar::testing {
namespace {

// One level is five spaces of indent, so level 2 starts with ten. The name GLASS alone selects a
// material instead of a texture, and switching the textures off silences that line too.
TEST(LayerSurfaceLine, NamesTheLayerSurfaceAtItsLevel) {
    struct Case {
        const char* layer;
        int level;
        bool textures;
        const char* line;
    } cases[] = {
        {"WALL", 1, true, "     texture { WALL }\n"},
        {"WALL", 2, true, "          texture { WALL }\n"},
        {"WALL", 0, true, "texture { WALL }\n"},
        {"GLASS", 1, true, "     material { GLASS }\n"},
        {"GLAss", 1, true, "     texture { GLAss }\n"}, // the comparison is case-sensitive
        {"0", 1, true, ""},
        {"", 1, true, ""}, // a record without a layer is on layer "0"
        {"WALL", 1, false, ""},
        {"GLASS", 2, false, ""},
    };
    for (const Case& c : cases) {
        ConversionOptions options;
        options.layerTextures = c.textures;
        EXPECT_EQ(layerSurfaceLine(c.layer, c.level, options), c.line) << c.layer << " level " << c.level;
    }
}

// For layer 0 the text must stay exactly as it was, without even a line end; for another layer the
// line goes behind what is already there.
TEST(LayerSurfaceLine, AppendsToTheTextBeingBuilt) {
    ConversionOptions options;
    std::string text = "mesh {\n";
    appendLayerSurfaceLine(text, "0", 1, options);
    EXPECT_EQ(text, "mesh {\n");
    appendLayerSurfaceLine(text, "ROOF", 1, options);
    EXPECT_EQ(text, "mesh {\n     texture { ROOF }\n");
}

using Kind = EntityColour::Kind;

// The full output's surfaces, as CAD colours an object: among the drawing's own entities and
// inside a block, where the reference that places the block gives what is inherited.
TEST(SurfaceLine, LayerAndColourAsCadShowsThem) {
    constexpr EntityScope kTop = EntityScope::Drawing, kInBlock = EntityScope::Block;
    struct Case {
        Surface surface;
        EntityScope scope;
        // A colour of the object's own becomes a pigment that overrides the layer texture's. Its
        // bytes are divided by 255 and rounded to three places: 0x336699 holds 51, 102 and 153,
        // which gives 0.2, 0.4 and 0.6. Colour 5 on layer 0 inside a block still needs a texture
        // to override, so V_0 is named instead of the line being left out. By-block among the
        // drawing's own entities has no reference to ask and turns out white. The GLASS material
        // keeps its line whatever the colour.
        const char* line;
    } cases[] = {
        {{"WALL", {}}, kTop, "     texture { WALL }\n"},
        {{"WALL", {}}, kInBlock, "     texture { WALL }\n"},
        {{"0", {}}, kTop, "     texture { V_0 }\n"},
        {{"", {}}, kTop, "     texture { V_0 }\n"}, // DXF's default layer
        {{"0", {}}, kInBlock, ""},                  // the reference's layer
        {{"WALL", {Kind::Index, 1}}, kTop, "     texture { WALL pigment { color rgb <1, 0, 0> } }\n"},
        // CAD's colours, not colors.inc's Turquoise and greys of the same numbers
        {{"WALL", {Kind::Index, 4}}, kTop, "     texture { WALL pigment { color rgb <0, 1, 1> } }\n"},
        {{"WALL", {Kind::Index, 8}}, kTop, "     texture { WALL pigment { color rgb <0.502, 0.502, 0.502> } }\n"},
        {{"WALL", {Kind::Index, 9}}, kTop, "     texture { WALL pigment { color rgb <0.753, 0.753, 0.753> } }\n"},
        {{"WALL", {Kind::Index, 30}}, kTop, "     texture { WALL pigment { color rgb <1, 0.498, 0> } }\n"},
        {{"0", {Kind::Index, 5}}, kInBlock, "     texture { V_0 pigment { color rgb <0, 0, 1> } }\n"},
        {{"WALL", {Kind::True, 0x336699}}, kTop, "     texture { WALL pigment { color rgb <0.2, 0.4, 0.6> } }\n"},
        {{"WALL", {Kind::ByBlock, 0}}, kInBlock, ""}, // the reference's colour
        {{"WALL", {Kind::ByBlock, 0}}, kTop, "     texture { WALL pigment { color rgb <1, 1, 1> } }\n"},
        {{"GLASS", {Kind::Index, 1}}, kTop, "     material { GLASS }\n"},
        {{"GLASS", {Kind::ByBlock, 0}}, kInBlock, "     material { GLASS }\n"},
    };
    ConversionOptions options;
    for (const Case& c : cases) {
        // The function appends, so each row needs a fresh string.
        std::string line;
        appendSurfaceLine(line, c.surface, 1, options, c.scope);
        EXPECT_EQ(line, c.line) << c.surface.layer << " " << static_cast<int>(c.surface.colour.kind) << " "
                                << c.surface.colour.value;
    }
}

TEST(SurfaceLine, TheBasicOutputNamesTheLayerOnlyAndNoneWithoutTextures) {
    ConversionOptions basic;
    basic.basicOutput = true;
    ConversionOptions off;
    off.layerTextures = false;
    for (EntityScope scope : {EntityScope::Drawing, EntityScope::Block}) {
        for (const Surface& surface : {Surface{"WALL", {Kind::Index, 3}}, Surface{"0", {}}, Surface{"WALL", {Kind::ByBlock, 0}}}) {
            std::string line, none;
            appendSurfaceLine(line, surface, 2, basic, scope);
            // The expected text is layerSurfaceLine's own result, which ties the two functions
            // together: colour 3 is ignored, and layer 0 yields nothing where the full output
            // would name V_0.
            EXPECT_EQ(line, layerSurfaceLine(surface.layer, 2, basic)) << surface.layer;
            appendSurfaceLine(none, surface, 2, off, scope);
            EXPECT_EQ(none, "") << surface.layer;
        }
    }
}

// A true colour wins over an index given beside it. Its lower 24 bits are kept: 16744448 is
// 0xFF8000, and 3288399616 is 0xC400FF00, of which 0x00FF00 remains. An empty index, 256 and 257
// all end as the default colour.
TEST(EntityColour, ReadsIndexAndTrueColour) {
    struct Case {
        const char* index;
        const char* trueColour;
        EntityColour colour;
    } cases[] = {
        {"", "", {}},
        {"256", "", {}},
        {"257", "", {}}, // BYOBJECT
        {"0", "", {Kind::ByBlock, 0}},
        {"  1", "", {Kind::Index, 1}},
        {"-30", "", {Kind::Index, 30}}, // as for a layer that is off
        {"1", "16744448", {Kind::True, 0xFF8000}},
        {"", "3288399616", {Kind::True, 0x00FF00}}, // a flag byte above the colour
    };
    for (const Case& c : cases) EXPECT_EQ(readEntityColour(c.index, c.trueColour), c.colour) << c.index << c.trueColour;
    // Text that is no number is refused and not read as the default colour; group 420 also refuses
    // 1.5, because a packed colour has to be a whole number.
    expectFailure([] { readEntityColour("red", ""); }, {ErrorKind::TypeMismatch, "\"red\" is not a number"}, "index");
    expectFailure([] { readEntityColour("", "1.5"); }, {ErrorKind::TypeMismatch, "group 420: \"1.5\" is no true colour"},
                  "true colour");
}

} // namespace
} // namespace vellomar::testing
