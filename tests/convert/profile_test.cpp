/*
 * Checks how prism and lathe objects, given as comma-separated lists, become POV-Ray text or fail.
 * Counted from 0 after the opening brace, item 4 selects the spline and the outline starts at item
 * 5 in groups of three: x, y and an item that does not reach the output. The first x that is not a
 * number ends the outline, and modifiers are read from there.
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

// Each call has its own host and state, so nothing carries over between cases. The indent level
// must be the same after the conversion as before it, or later objects would be shifted.
std::string convert(std::string_view list, int level = 0) {
    RecordingHost host;
    ObjectState state;
    ConversionOptions options = testing::basicOutputOptions();
    state.indentLevel = level;
    std::string text = convertXDataObject(list, "0", ConvertContext{options, host, state});
    EXPECT_EQ(state.indentLevel, level);
    return text;
}

TEST(Profile, OutlinesWithLinearAndQuadraticSplines) {
    // The top of a prism is base plus height: 1.5 and 2 give 1.5 and 3.5. A linear spline repeats
    // its first point at the end, so 3 points count as 4. A quadratic one also gets a control
    // point in front, a copy of the last point, and counts 5. The selectors 0, 0.0 and -0 give
    // linear, 1 and 2 quadratic.
    struct Case {
        const char* list;
        const char* text;
    } cases[] = {
        {"prism,{,a,b,0,2,0,0,0,z,1,0,z,0,1,z,},  0",
         "prism { linear_spline 0, 2, 4,\n     <0, 0>\n     <1, 0>\n     <0, 1>\n     <0, 0>\n}\n"},
        {"prism,{,a,b,0,2,1,0,0,z,1,0,z,0,1,z,},  0",
         "prism { quadratic_spline 0, 2, 5,\n     <0,1>\n     <0, 0>\n     <1, 0>\n     <0, 1>\n     <0, 0>\n}\n"},
        // the modifiers start right after the outline, at item 5 + 3 × 3 = 14
        {"prism,{,a,b,0,2,0,0,0,z,1,0,z,0,1,z,scale,{,2,},},  0",
         "prism { linear_spline 0, 2, 4,\n     <0, 0>\n     <1, 0>\n     <0, 1>\n     <0, 0>\n     scale 2\n}\n"},
        {"prism,{,,,1.5,2,0,0,0,,1,1,,},  0", "prism { linear_spline 1.5, 3.5, 3,\n     <0, 0>\n     <1, 1>\n     <0, 0>\n}\n"},
        // heights read leniently for the top, the base copied as it stands
        {"prism,{,,, 1.50,2m,0,0,0,,1,1,,},  0",
         "prism { linear_spline  1.50, 3.5, 3,\n     <0, 0>\n     <1, 1>\n     <0, 0>\n}\n"},
        {"prism,{,,,0,1,0.0,0,0,,1,1,,},  0", "prism { linear_spline 0, 1, 3,\n     <0, 0>\n     <1, 1>\n     <0, 0>\n}\n"},
        {"prism,{,,,0,1,-0,0,0,,1,1,,},  0", "prism { linear_spline 0, 1, 3,\n     <0, 0>\n     <1, 1>\n     <0, 0>\n}\n"},
        {"prism,{,,,0,1,2,0,0,,1,1,,2,0,,},  0",
         "prism { quadratic_spline 0, 1, 5,\n     <2,0>\n     <0, 0>\n     <1, 1>\n     <2, 0>\n     <0, 0>\n}\n"},
        // a lathe reads nothing of items 0 to 3; values are single precision
        {"lathe,{,x,y,z,w,0,0.1,0,,1.23456789, 2 ,,0.5,3,},  0",
         "lathe { linear_spline 4,\n     <0.1, 0>\n     <1.234568, 2>\n     <0.5, 3>\n     <0.1, 0>\n}\n"},
        {"lathe,{,,,,,1,1,0,,2,1,,2,2,,1,2,,},  0",
         "lathe { quadratic_spline 6,\n     <1,2>\n     <1, 0>\n     <2, 1>\n     <2, 2>\n     <1, 2>\n"
         "     <1, 0>\n}\n"},
        // the outline ends at the first x that is not a number, the modifier keyword here
        {"lathe,{,,,,,0,1,0,,rotate,{,x,90,},},  0", "lathe { linear_spline 2,\n     <1, 0>\n     <1, 0>\n     rotate x*-90\n}\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.list), c.text) << c.list;
}

// One level is five blanks, and it applies to the closing brace as well as to the points, which
// stand one step further in.
TEST(Profile, InsideAGroupStandsOneLevelDeeper) {
    EXPECT_EQ(convert("prism,{,,,0,1,0,0,0,,1,1,,},  0", 1),
              "     prism { linear_spline 0, 1, 3,\n          <0, 0>\n          <1, 1>\n          <0, 0>\n     }\n");
}

TEST(Profile, LongOutlineHasEveryPoint) {
    // more items than a 16-bit index could count
    const int points = 12000;
    std::string list = "prism,{,,,0,1,0";
    // Each round adds x, y and an empty third item, so the scale after the loop is item 5 + 3 ×
    // 12000 = 36005.
    for (int k = 0; k < points; ++k) {
        list += ',';
        list += std::to_string(k);
        list += ",1,";
    }
    list += ",scale,{,2,},},  0";
    std::string text = convert(list);
    // The count is the 12000 points and the closing one, which repeats the first point, <0, 1>,
    // after <11999, 1>.
    EXPECT_EQ(text.substr(0, 34), "prism { linear_spline 0, 1, 12001,");
    EXPECT_NE(text.find("\n     <11999, 1>\n     <0, 1>\n     scale 2\n}\n"), std::string::npos);
}

TEST(Profile, BadOutlinesAreRunTimeErrors) {
    // Only x may end the outline: once x is a number, y has to be one too, and a y absent before
    // the closing brace is reported as "". The height may have trailing text, as in "2m", but the
    // base goes into the scene as written and must be a number throughout.
    struct Case {
        const char* list;
        ErrorKind kind;
        const char* detail;
    } cases[] = {
        {"prism,{,,,0,1,0,scale,{,2,},},  0", ErrorKind::SubscriptOutOfRange,
         "the outline of the prism object has no point (item 5 \"scale\" is not a number)"},
        {"lathe,{,,,,,1,},  0", ErrorKind::SubscriptOutOfRange,
         "the outline of the lathe object has no point (item 5 \"\" is not a number)"},
        {"prism,{,,,0,1,0,0,up,0,},  0", ErrorKind::TypeMismatch, "y value \"up\" of the prism object is not a number"},
        {"prism,{,,,0,1,0,0,},  0", ErrorKind::TypeMismatch, "y value \"\" of the prism object is not a number"},
        {"lathe,{,,,,,0,0,},  0", ErrorKind::TypeMismatch, "y value \"\" of the lathe object is not a number"},
        {"lathe,{,,,,,,0,0,0,},  0", ErrorKind::TypeMismatch, "spline selector \"\" of the lathe object is not a number"},
        {"prism,{,,,0,1,linear,0,0,0,},  0", ErrorKind::TypeMismatch,
         "spline selector \"linear\" of the prism object is not a number"},
        // POV-Ray refuses a prism of fewer points (it counts the closing point and the control point)
        {"prism,{,,,0,1,0,0,0,,},  0", ErrorKind::BadInput,
         "the outline of the prism object has 1 point(s); POV-Ray needs 2 for a linear spline"},
        {"prism,{,,,0,1,2,0,0,,1,1,,},  0", ErrorKind::BadInput,
         "the outline of the prism object has 2 point(s); POV-Ray needs 3 for a quadratic spline"},
        // POV-Ray turns a lathe's outline about its axis: a point left of it is refused
        {"lathe,{,,,,,0,1,0,,-0.5,2,,1,3,},  0", ErrorKind::BadInput,
         "point 2 of the outline of the lathe object has x -0.5; POV-Ray turns the outline about its axis and needs "
         "x 0 or more"},
        // the base height is copied into the scene
        {"prism,{,,,0 } sphere { 0,1,0,0,0,,1,1,,},  0", ErrorKind::TypeMismatch,
         "base height \"0 } sphere { 0\" of the prism object is not a number"},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        ObjectState state;
        ConversionOptions options = testing::basicOutputOptions();
        // The converter is called directly, not through the helper above, so that the state can
        // still be looked at after the failure: the indent level must be back at 0 then too.
        expectFailure([&] { convertXDataObject(c.list, "0", ConvertContext{options, host, state}); }, {c.kind, c.detail},
                      c.list);
        EXPECT_EQ(state.indentLevel, 0);
    }
}

} // namespace
} // namespace vellomar
