/*
 * Checks which camera statements requireCameraStatement lets through, throwing ConversionError for
 * the rest, and which of them takesWideAngles counts as wide. A statement that passes is empty, a
 * camera type, or a vector setting followed by one expression of numbers and axes.
 */
#include "convert/camera_statement.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

TEST(CameraStatement, OnlyCameraTypesAndSettingsOfNumbersAndAxesPass) {
    // The whole text has to fit the form, so a trailing blank, a second axis or a closing brace
    // fails even after a good beginning. Case counts, and POV-Ray's cylinder types run from 1 to
    // 4, which rules out 5.
    const struct {
        const char* statement;
        bool passes;
    } cases[] = {
        {"", true},
        {"orthographic", true},
        {"fisheye", true},
        {"cylinder 3", true},
        {"cylinder 5", false},
        {"right x*4/3", true},
        {"up y", true},
        {"direction 2.5e-1*(z + -x)", true},
        {"sky  - z", true},
        {"right 1.33", true},
        {"right", false},
        {"rightx", false},
        {"right x*", false},
        {"right (x", false},
        {"right x)", false},
        {"right x y", false},
        {"right 1e", false},
        {"right .", false},
        {"right t", false},
        {"right x } sphere { 0", false},
        {"right image_width/image_height*x", false},
        {"angle 30", false},       // the angle is an item of its own
        {"location <0, 0, 0>", false},
        {"Orthographic", false},
        {"orthographic ", false},
        {"#declare", false},
    };
    for (const auto& c : cases) {
        if (c.passes) {
            EXPECT_NO_THROW(requireCameraStatement(c.statement)) << c.statement;
        } else {
            EXPECT_THROW(requireCameraStatement(c.statement), ConversionError) << c.statement;
        }
    }
    // Nesting is bounded: a statement cannot run the reading out of stack.
    std::string deep = "right " + std::string(100000, '(') + "x" + std::string(100000, ')');
    // Parentheses and signs are tried separately because both can nest without end. Sixty levels
    // still pass, so the bound lies somewhere above that.
    EXPECT_THROW(requireCameraStatement(deep), ConversionError);
    EXPECT_THROW(requireCameraStatement("right " + std::string(100000, '-') + "x"), ConversionError);
    EXPECT_NO_THROW(requireCameraStatement("right " + std::string(60, '(') + "x" + std::string(60, ')')));
}

TEST(CameraStatement, WideAnglesAreForTheWideCameras) {
    EXPECT_FALSE(takesWideAngles(""));
    EXPECT_FALSE(takesWideAngles("perspective"));
    EXPECT_FALSE(takesWideAngles("orthographic"));
    // A setting without a camera type leaves the ordinary perspective camera in force.
    EXPECT_FALSE(takesWideAngles("right x*4/3"));
    EXPECT_TRUE(takesWideAngles("fisheye"));
    EXPECT_TRUE(takesWideAngles("cylinder 1"));
}

} // namespace
} // namespace vellomar
