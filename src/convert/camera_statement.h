#pragma once

#include <string_view>

namespace vellomar {

// The camera's extra statement is copied into the scene, so it may only be one that POV-Ray
// parses and that adds nothing but a camera setting: a camera type ("orthographic", "fisheye",
// "cylinder 2", ...) or one of the vector settings right, up, direction and sky followed by an
// expression of numbers, the axis vectors x, y and z, + - * / and parentheses ("right x*4/3").
// Anything else is a BadInput error naming it.
void requireCameraStatement(std::string_view statement);

// Whether the camera that the statement makes takes a view angle of 180 degrees and more: all but
// the perspective camera (the default) and the orthographic one do.
bool takesWideAngles(std::string_view statement);

} // namespace vellomar
