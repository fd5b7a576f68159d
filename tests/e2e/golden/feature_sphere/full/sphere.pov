#include "sphereT.inc"
#ifndef (V_0) #declare V_0 = texture { pigment { color rgb 1 } } #end
#include "sphere.inc"
object { V_sphere }

// The drawing's extents seen from the south-east, above
camera {
     location <21.8503107733222, 21.0818969366826, -21.8503107733222>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.256083404995133, 0.272977675699652 * image_width/image_height)))
     look_at <0.256137945546534, -0.512275891093068, -0.256137945546534>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-24.8943806007997, 71.1268017165705, -42.6760810299423> color rgb 1.3 }
light_source { <81.7057169102883, 27.2352389700961, 9.07841299003204> color rgb 0.5 shadowless }
