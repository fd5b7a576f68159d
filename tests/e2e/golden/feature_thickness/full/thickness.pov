#include "thicknessT.inc"
#include "thickness.inc"
object { V_thickness }

// The drawing's extents seen from the south-east, above
camera {
     location <38.2088633926472, 21.5306494848126, -21.4873792766641>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.353159106906564, 0.272977675699652 * image_width/image_height)))
     look_at <15.4665660079392, -1.21164789989535, 1.25491810804386>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-26.4862961348444, 114.24656038527, -68.0479362311619> color rgb 1.3 }
light_source { <144.738814280023, 43.7462714266743, 15.0820904755581> color rgb 0.5 shadowless }
