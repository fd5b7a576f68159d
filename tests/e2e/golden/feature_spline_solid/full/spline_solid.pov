#include "spline_solidT.inc"
#include "spline_solid.inc"
object { spline_solid }

// The drawing's extents seen from the south-east, above
camera {
     location <21.3143933732995, 25.4275991445328, -23.5408049157661>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.175785089876603, 0.272977675699652 * image_width/image_height)))
     look_at <1.88679422876669, 6, -4.11320577123331>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-19.5112034028343, 67.4605811509552, -40.8763486905731> color rgb 1.3 }
light_source { <72.6018086497462, 29.5339362165821, 3.84464540552736> color rgb 0.5 shadowless }
