#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct Outline;

// The identifier of the tubes' radius: the scene declares it only when it draws lines.
inline constexpr std::string_view kWireRadius = "RayXWireRadius";

// A line drawn as a thin tube, for a drawing of lines alone (a wireframe, a plan) or when asked:
// cylinders from point to point and spheres where they meet, of the radius the scene declares.
//
//   #ifdef (RayXWireRadius) union {
//        cylinder { <0,0,0>, <1,0,0>, RayXWireRadius }
//        sphere { <1,0,0>, RayXWireRadius }
//        cylinder { <1,0,0>, <1,0,1>, RayXWireRadius }
//        texture { WALL }
//   } #end
//
// Points are written x, z, y. A segment of no length is left out (POV-Ray refuses a cylinder whose
// ends coincide); false, and nothing written, when none is left.
bool appendWireText(std::string& out, const Outline& outline, std::string_view surfaceLine);

} // namespace vellomar
