#include "solidsT.inc"
#include "solids-blocks/SOLIDBOX.inc"
#include "solids.inc"
object { solids }

// The drawing's extents seen from the south-east, above
camera {
     location <12.1226886152904, 8.1768831616042, -6.44272560781331>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.352874506404646, 0.272977675699652 * image_width/image_height)))
     look_at <4.54192282038779, 0.596117366701549, 1.13804018708934>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-8.19570598691986, 35.8448742483425, -19.9069245490055> color rgb 1.3 }
light_source { <44.0274630996995, 14.3424876998998, 5.44749589996661> color rgb 0.5 shadowless }
