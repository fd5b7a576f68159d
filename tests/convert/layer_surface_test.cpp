/*
 * Checks the line that gives an object the surface of its layer, both returned by itself and
 * appended to a text under construction.
 */
#include "convert/layer_surface.h"
#include "foundation/conversion_options.h"

#include <gtest/gtest.h>

namespace vellomar::testing {
namespace {

TEST(LayerSurfaceLine, NamesTheLayerSurfaceAtItsLevel) {
    struct Case {
        const char* layer;
        // Each level indents by five blanks, so level 2 puts ten before the word.
        int level;
        // When off, this wins over the layer's name: GLASS gets no line either.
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

TEST(LayerSurfaceLine, AppendsToTheTextBeingBuilt) {
    ConversionOptions options;
    std::string text = "mesh {\n";
    appendLayerSurfaceLine(text, "0", 1, options);
    // Layer "0" adds nothing, not even an empty line, so callers can append without asking first.
    EXPECT_EQ(text, "mesh {\n");
    appendLayerSurfaceLine(text, "ROOF", 1, options);
    EXPECT_EQ(text, "mesh {\n     texture { ROOF }\n");
}

} // namespace
} // namespace vellomar::testing
