#include "placementT.inc"
#include "placement-blocks/UNIT.inc"
#include "placement-blocks/BASED.inc"
#include "placement.inc"
object { placement }

// The drawing's extents seen from the south-east, above
camera {
     location <17.8766276217772, 15.2167661912355, -11.783631776776>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210281358139375 * image_width/image_height)))
     look_at <1.75095242518095, -0.90890900536073, 4.34204341982022>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-22.9210689130453, 68.3459111801296, -36.5075467080777> color rgb 1.3 }
light_source { <79.5112156892949, 26.170405229765, 13.2234684099217> color rgb 0.5 shadowless }
