#declare RayXWireRadius = 0.0626996810199223;
#include "wiresT.inc"
#ifndef (V_0) #declare V_0 = texture { pigment { color rgb 1 } } #end
#include "wires.inc"
object { wires }

// The drawing's extents seen from the south-east, above
camera {
     location <33.3763305593247, 17.9728327178897, -17.2070675740501>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210280749010943 * image_width/image_height)))
     look_at <14.3575869422365, -1.04591089919845, 1.81167604303809>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-23.5467421864958, 102.990691961417, -60.79441517685> color rgb 1.3 }
light_source { <130.808824784874, 39.4362749282913, 14.1454249760971> color rgb 0.5 shadowless }
