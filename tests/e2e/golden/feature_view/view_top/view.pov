#include "viewT.inc"
#include "view.inc"
object { view }

// The drawing's extents seen from above
camera {
     location <110, 42.3434677431828, 55>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.181985117133101 * image_width/image_height)))
     sky <0, 0, 1>
     look_at <110, 4, 55>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <75.8665450219987, 101.524157080004, -3.51449424800229> color rgb 1.3 }
light_source { <222.029234803017, 41.3430782676722, 67.4476927558907> color rgb 0.5 shadowless }
