#include "face_coloursT.inc"
#include "face_colours.inc"
object { face_colours }

// The drawing's extents seen from the south-east, above
camera {
     location <15.4186082804316, 8.63192204826711, -7.8671599134163>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210350138286524 * image_width/image_height)))
     look_at <6.27937819972659, -0.507308032437889, 1.2720701672887>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-10.5692535801743, 45.9121530862124, -26.5472918517275> color rgb 1.3 }
light_source { <58.2408134805807, 17.5802711601936, 6.86009038673119> color rgb 0.5 shadowless }
