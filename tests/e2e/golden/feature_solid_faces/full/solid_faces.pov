#include "solid_facesT.inc"
#include "solid_faces.inc"
object { solid_faces }

// The drawing's extents seen from the south-east, above
camera {
     location <5.37006215466445, 5.21637938733653, -3.37006215466445>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.256083404995133, 0.272977675699652 * image_width/image_height)))
     look_at <1.05122758910931, 0.897544821781386, 0.948772410890693>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-3.97887612015993, 15.2253603433141, -7.53521620598845> color rgb 1.3 }
light_source { <17.3411433820577, 6.44704779401922, 2.81568259800641> color rgb 0.5 shadowless }
