/*
 * Feeds comma-separated parameter lists to convertXDataObject and compares the scene text, status
 * messages, errors and indentation level with exact expectations. An ObjectRun owns the host,
 * state and options of a conversion, so what a call leaves in them can be read afterwards. The
 * tables of valid lists pin down layout and surface lines; those of bad lists pin down the error
 * kind and its full detail. Several tests set the indentation level before converting, because an
 * object may stand inside another and must hand the level back unchanged.
 */
#include "convert/convert_context.h"
#include "convert/xdata_object.h"
#include "foundation/errors.h"
#include "output/object_text.h"
#include "support/basic_output.h"
#include "support/recording_host.h"

#include "support/expect_failure.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

using testing::expectFailure;

using testing::RecordingHost;

// Host and state outlive a single convert call, so statuses pile up and a changed level carries
// over to the next call on the same run. The table loops therefore make a new run for each case,
// while the status test uses one run twice on purpose.
struct ObjectRun {
    RecordingHost host;
    ObjectState state;
    ConversionOptions options = testing::basicOutputOptions();
    // Layer "0" gets no surface line even with layer textures on, so cases that leave the layer
    // out expect the bare object.
    std::string convert(std::string_view list, std::string_view layer = "0") {
        // The context is put together anew in each call, so a test can change options or state
        // between two conversions of one run.
        return convertXDataObject(list, layer, ConvertContext{options, host, state});
    }
};

TEST(ParametricObject, SphereOnALayerWithTextures) {
    ObjectRun run;
    // The drawing's y and z change places in the scene: the centre 1,2,3 comes out as <1, 3, 2>.
    // The radius 0.5 is copied as written.
    EXPECT_EQ(run.convert("sphere,{,1,2,3,0.5,},  0", "WOOD"), "sphere {\n     <1, 3, 2>, 0.5\n     texture { WOOD }\n}\n");
}

// Blanks and line ends count, as the texts are compared whole. A box's upper corner is its
// elevation plus its height, 1.5 + 2 = 3.5, and the item 9 before the height is not used. An empty
// height adds nothing, and "2m" counts as 2, so 1e1 and 2m give 12, though the first corner keeps
// the spelling 1e1. A rotation of 90 turns into -90, because exchanging two axes reverses the
// sense of rotation.
TEST(ParametricObject, FixedLayouts) {
    // For a light, an empty colour becomes White, and a fade distance of 0 or -1 leaves out both
    // fade lines. With a distance of " 2 " both are written, the blanks around the 2 included.
    struct Case {
        const char* list;
        const char* text;
    } cases[] = {
        {"light_source,{,1,2,3,0,1,,},  0", "light_source {\n     <1, 3, 2>\n     color White\n}\n"},
        {"light_source,{,1,2,3,-1,1,Red,},  0", "light_source {\n     <1, 3, 2>\n     color Red\n}\n"},
        {"light_source,{,1,2,3,2,1.50,MediumSeaGreen,},  0",
         "light_source {\n     <1, 3, 2>\n     color MediumSeaGreen\n     fade_distance 2\n     fade_power 1.50\n}\n"},
        {"light_source,{,1,2,3, 2 ,-1,Blue,},  0",
         "light_source {\n     <1, 3, 2>\n     color Blue\n     fade_distance  2 \n     fade_power -1\n}\n"},
        // no fade: the fade power is not written, whatever it holds
        {"light_source,{,1,2,3,0,far,Blue,},  0", "light_source {\n     <1, 3, 2>\n     color Blue\n}\n"},
        {"text,{,Hello,0.2,1,2,3,},  0",
         "text {\n     ttf\n     \"c:\\windows\\fonts\\arial.ttf\"\n     \"Hello\"\n     0.2\n     0\n"
         "     translate <1, 3, 2>\n}\n"},
        {"box,{,0,0,1.5,1,1,9,2,},  0", "box {\n     <0, 1.5, 0>,\n     <1, 3.5, 1>\n}\n"},
        {"box,{,0,0,1.5,1,1,9,,},  0", "box {\n     <0, 1.5, 0>,\n     <1, 1.5, 1>\n}\n"},
        {"box,{,0,0,1e1,1,1,9,2m,},  0", "box {\n     <0, 1e1, 0>,\n     <1, 12, 1>\n}\n"},
        {"cone,{,0,0,0,0,0,5,2,},  0", "cone {\n     <0, 0, 0>, 2\n     <0, 5, 0>, 0.0\n}\n"},
        {"cylinder,{,0,0,0,0,0,5,2,},  0", "cylinder {\n     <0, 0, 0>, \n     <0, 5, 0>, 2\n}\n"},
        {"torus,{,2,0.5,},  0", "torus {2, 0.5\n}\n"},
        {"torus,{,2,0.5,rotate,{,x,90,},},  0", "torus {2, 0.5\n     rotate x*-90\n}\n"},
        // modifiers follow the parameters at the object's inner level
        {"box,{,0,0,0,1,1,0,1,translate,{,0,0,0,1,2,3,},scale,{,2,},},  0",
         "box {\n     <0, 0, 0>,\n     <1, 1, 1>\n     translate <1, 3, 2>\n     scale 2\n}\n"},
        // the photons block and the closing brace share one line
        {"sphere,{,0,0,0,1,photons,{,1,1,0,0,},},  0",
         "sphere {\n     <0, 0, 0>, 1\n     photons {\n          target 1\n          refraction 1\n"
         "          reflection 0\n     }}\n"},
    };
    for (const Case& c : cases) {
        ObjectRun run;
        EXPECT_EQ(run.convert(c.list), c.text) << c.list;
        // The inner lines are written one level deeper, so the level has to come back to 0, or the
        // next object would start indented.
        EXPECT_EQ(run.state.indentLevel, 0) << c.list;
    }
}

// A quote in the text becomes \" and a backslash is doubled, so the string in the scene still ends
// where the converter closes it.
TEST(ParametricObject, TextStringIsEscapedAndTheFontIsTheFrontEnds) {
    ObjectRun run;
    run.options.fontFile = "timrom.ttf";
    EXPECT_EQ(run.convert("text,{,say \"hi\" \\o/,1,0,0,0,},  0"),
              "text {\n     ttf\n     \"timrom.ttf\"\n     \"say \\\"hi\\\" \\\\o/\"\n     1\n     0\n"
              "     translate <0, 0, 0>\n}\n");
    // a drawing's text cannot end the string and add statements
    EXPECT_EQ(run.convert("text,{,\" } sphere { 0 1 } text { \",1,0,0,0,},  0"),
              "text {\n     ttf\n     \"timrom.ttf\"\n     \"\\\" } sphere { 0 1 } text { \\\"\"\n     1\n     0\n"
              "     translate <0, 0, 0>\n}\n");
    // Unlike the drawing's text, a font name with a quote in it is not escaped: the conversion
    // throws.
    run.options.fontFile = "my \"font\".ttf";
    EXPECT_THROW(run.convert("text,{,Hi,1,0,0,0,},  0"), ConversionError);
}

// The layer name also decides the form of the line: GLASS gives a material, WOOD a texture, and
// Glass a texture under another identifier. Layer "0", textures switched off, a level above 0 or a
// light source each suppress it.
TEST(ParametricObject, SurfaceLineOnlyAtTheOutermostLevelAndNeverForALight) {
    struct Case {
        const char* layer;
        int level;
        bool textures;
        const char* list;
        const char* text;
    } cases[] = {
        {"0", 0, true, "sphere,{,0,0,0,1,},  0", "sphere {\n     <0, 0, 0>, 1\n}\n"},
        {"GLASS", 0, true, "sphere,{,0,0,0,1,},  0", "sphere {\n     <0, 0, 0>, 1\n     material { GLASS }\n}\n"},
        // textures.inc declares Glass: the layer's texture goes by its identifier
        {"Glass", 0, true, "sphere,{,0,0,0,1,},  0", "sphere {\n     <0, 0, 0>, 1\n     texture { V_Glass }\n}\n"},
        {"WOOD", 0, false, "sphere,{,0,0,0,1,},  0", "sphere {\n     <0, 0, 0>, 1\n}\n"},
        {"WOOD", 1, true, "sphere,{,0,0,0,1,},  0", "     sphere {\n          <0, 0, 0>, 1\n     }\n"},
        {"WOOD", 0, true, "light_source,{,0,0,0,0,0,,},  0", "light_source {\n     <0, 0, 0>\n     color White\n}\n"},
        // the surface comes before the modifiers
        {"WOOD", 0, true, "sphere,{,0,0,0,1,scale,{,2,},},  0",
         "sphere {\n     <0, 0, 0>, 1\n     texture { WOOD }\n     scale 2\n}\n"},
    };
    for (const Case& c : cases) {
        ObjectRun run;
        run.options.layerTextures = c.textures;
        // Level 1 stands for an object inside another: its first line starts with 5 blanks and its
        // parameters with 10.
        run.state.indentLevel = c.level;
        EXPECT_EQ(run.convert(c.list, c.layer), c.text) << c.layer << " " << c.level;
        EXPECT_EQ(run.state.indentLevel, c.level);
    }
}

TEST(ParametricObject, StatusNamesTheObjectAndEachModifier) {
    ObjectRun run;
    run.convert("box,{,0,0,0,1,1,0,1,translate,{,0,0,0,1,2,3,},scale,{,2,},},  0");
    run.convert("sphere,{,0,0,0,1,},  0"); // no modifier item: the modifiers are not entered
    std::vector<std::string> statuses{"Converting box object...", "translate", "scale", "Converting sphere object..."};
    // Comparing the whole vector checks the order as well, and an extra status between the two
    // objects would fail too.
    EXPECT_EQ(run.host.statuses, statuses);
}

// Keywords are case-sensitive, so "Sphere" is as unknown as "camera". An unknown keyword is no
// error: the result is empty text, and the status is still sent. The third list has an empty
// keyword, which leaves two blanks in a row in its status.
TEST(ParametricObject, UnknownKeywordGivesNothing) {
    for (const char* list : {"Sphere,{,0,0,0,1,},  0", "camera,{,0,0,0,1,1,1,},  0", ",{,1,}"}) {
        ObjectRun run;
        // Starting at 2 rather than 0 would also expose a level that is reset instead of kept.
        run.state.indentLevel = 2;
        EXPECT_EQ(run.convert(list), "") << list;
        EXPECT_EQ(run.state.indentLevel, 2);
        // This has to stop the test on a wrong count, since the next check reads the first status.
        ASSERT_EQ(run.host.statuses.size(), 1u);
        EXPECT_EQ(run.host.statuses[0], "Converting " + std::string(list).substr(0, std::string(list).find(',')) +
                                            " object...");
    }
}

// Every item that is copied into the scene stands there as a number (or a word of a fixed set): an
// item that is not one would let the drawing add statements to the scene, or leave one POV-Ray
// refuses.
TEST(ParametricObject, ItemsCopiedIntoTheSceneMustBeNumbers) {
    // There is no comma in this text, so the list splitter keeps it as one item, and the error
    // must quote it in full as the radius.
    const std::string injected = "1 } #fopen F \"pwned.txt\" write #write (F";
    // An item that should be a number and is not gives TypeMismatch. BadInput is for a colour
    // outside the known names and for two ends that coincide. The cylinder's ends differ by about
    // 1e-14 in z and still count as one point, so the comparison has a tolerance.
    struct Case {
        // Strings rather than pointers, because one list and its detail are joined from pieces at
        // run time and must live as long as the table.
        std::string list;
        ErrorKind kind;
        std::string detail;
    } cases[] = {
        {"sphere,{,0,0,0," + injected + ", \"x\") #fclose F sphere { 0, 1,},  0", ErrorKind::TypeMismatch,
         "radius \"" + injected + "\" of the sphere object is not a number"},
        {"sphere,{,0,0,0,,},  0", ErrorKind::TypeMismatch, "radius \"\" of the sphere object is not a number"},
        {"sphere,{,0,zero,0,1,},  0", ErrorKind::TypeMismatch, "centre y \"zero\" of the sphere object is not a number"},
        {"light_source,{,0,0,>,0,1,,},  0", ErrorKind::TypeMismatch,
         "position z \">\" of the light_source object is not a number"},
        {"light_source,{,0,0,0,2,pow,,},  0", ErrorKind::TypeMismatch,
         "fade power \"pow\" of the light_source object is not a number"},
        {"light_source,{,0,0,0,0,1,rgb <1,},  0", ErrorKind::BadInput,
         "colour \"rgb <1\" of the light_source object is no colour name of colors.inc"},
        {"light_source,{,0,0,0,0,1,White } #debug \"x\" light_source { 0 color White,},  0", ErrorKind::BadInput,
         "colour \"White } #debug \"x\" light_source { 0 color White\" of the light_source object is no colour name of "
         "colors.inc"},
        {"text,{,Hi,0.2 translate 9,0,0,0,},  0", ErrorKind::TypeMismatch,
         "thickness \"0.2 translate 9\" of the text object is not a number"},
        {"text,{,Hi,1,0,0,,},  0", ErrorKind::TypeMismatch,
         "insertion point z \"\" of the text object is not a number"},
        {"box,{,0,1a,0,1,1,0,1,},  0", ErrorKind::TypeMismatch,
         "first corner y \"1a\" of the box object is not a number"},
        {"box,{,0,0,0,x,1,0,1,},  0", ErrorKind::TypeMismatch,
         "opposite corner x \"x\" of the box object is not a number"},
        {"cone,{,0,0,0,0,0,5,,},  0", ErrorKind::TypeMismatch, "base radius \"\" of the cone object is not a number"},
        {"cone,{,0,0,0,0,0,five,1,},  0", ErrorKind::TypeMismatch, "apex z \"five\" of the cone object is not a number"},
        {"cylinder,{,0,0,0,0,0,5,r,},  0", ErrorKind::TypeMismatch,
         "radius \"r\" of the cylinder object is not a number"},
        {"torus,{,2 0.5 } sphere { 0,1,},  0", ErrorKind::TypeMismatch,
         "major radius \"2 0.5 } sphere { 0\" of the torus object is not a number"},
        {"torus,{,2,,},  0", ErrorKind::TypeMismatch, "minor radius \"\" of the torus object is not a number"},
        {"sphere,{,0,0,0,1,photons,{,much,1,0,0,},},  0", ErrorKind::TypeMismatch,
         "spacing \"much\" of the sphere object's photons group is not a number"},
        {"sphere,{,0,0,0,1,photons,{,1,maybe,0,0,},},  0", ErrorKind::TypeMismatch,
         "refraction \"maybe\" of the sphere object's photons group is not a number"},
        {"sphere,{,0,0,0,1,scale,{,<1,},},  0", ErrorKind::TypeMismatch,
         "scale factor \"<1\" of the sphere object is not a number"},
        // POV-Ray refuses a cone or cylinder without length
        {"cylinder,{,1,2,3,1,2,3.00000000000001,1,},  0", ErrorKind::BadInput,
         "the two ends of the cylinder object lie at one point, which POV-Ray refuses"},
        {"cone,{,0,0,0,0,0,0,1,},  0", ErrorKind::BadInput,
         "the two ends of the cone object lie at one point, which POV-Ray refuses"},
    };
    for (const Case& c : cases) {
        ObjectRun run;
        expectFailure([&] { run.convert(c.list); }, {c.kind, c.detail}, c.list);
    }
    // Words of POV-Ray's own that stand where numbers may.
    ObjectRun run;
    // on and off pass for refraction and reflection, and the axis name x for the scale factor. The
    // fourth photons item, 0, is not written. The photons block ends without a line break, so a
    // modifier after it follows on the same line, behind its own indentation.
    EXPECT_EQ(run.convert("sphere,{,0,0,0,1,photons,{,1,on,off,0,},scale,{,x,},},  0"),
              "sphere {\n     <0, 0, 0>, 1\n     photons {\n          target 1\n          refraction on\n"
              "          reflection off\n     }     scale x\n}\n");
}

// The lists fail at different depths: before any group is entered, among an object's parameters,
// in its photons group, and in a light inside a union whose box has already been converted. The
// caller's level must survive each of them.
TEST(ParametricObject, ErrorsLeaveTheLevelAsItWas) {
    struct Case {
        const char* list;
        ErrorKind kind;
        const char* detail;
    } cases[] = {
        {"light_source,{,0,0,0,,1,,},  0", ErrorKind::TypeMismatch,
         "fade distance \"\" of the light_source object is not a number"},
        {"light_source,{,0,0,0,far,1,,},  0", ErrorKind::TypeMismatch,
         "fade distance \"far\" of the light_source object is not a number"},
        {"sphere,{,0,0,0,1,photons,{,1,1,0,x,},},  0", ErrorKind::TypeMismatch,
         "ignore flag \"x\" of the sphere object's photons group is not a number"},
        {"union,{,box,{,0,0,0,1,1,1,1,},light_source,{,0,0,0,x,1,,},},  0", ErrorKind::TypeMismatch,
         "fade distance \"x\" of the light_source object is not a number"},
        {"sphere,0,0,0,1", ErrorKind::BadInput, "parameter list \"sphere,0,0,0,1\" has no \"{\""},
        {"box,{,}", ErrorKind::BadInput, "parameter list \"box,{,}\" has an empty brace group"},
    };
    for (const Case& c : cases) {
        ObjectRun run;
        // A level other than 0 tells a restored level from one that was merely cleared.
        run.state.indentLevel = 1;
        expectFailure([&] { run.convert(c.list); }, {c.kind, c.detail}, c.list);
        // Read after the exception has left convert, so the level must have been put back while
        // the error was passing through.
        EXPECT_EQ(run.state.indentLevel, 1) << c.list;
    }
}

} // namespace
} // namespace vellomar
