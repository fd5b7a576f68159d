#include "viewT.inc"
#include "view.inc"
object { view }

// The chosen camera, its angle taking in the drawing's extents
camera {
     location <200, 80, -100>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.0724664358097265, 0.0488359131564117 * image_width/image_height)))
     look_at <110, 4, 55>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <75.8665450219987, 101.524157080004, -3.51449424800229> color rgb 1.3 }
light_source { <222.029234803017, 41.3430782676722, 67.4476927558907> color rgb 0.5 shadowless }
