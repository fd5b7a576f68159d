#include "viewT.inc"
#include "view.inc"
object { view }

// The drawing's extents seen from the north-west, above
camera {
     location <84.0396618302993, 27.7611492178125, 79.9100582880663>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.325393223572084, 0.272977675699652 * image_width/image_height)))
     look_at <108.916843722159, 2.88396732595268, 55.0328763962064>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <75.8665450219987, 101.524157080004, -3.51449424800229> color rgb 1.3 }
light_source { <222.029234803017, 41.3430782676722, 67.4476927558907> color rgb 0.5 shadowless }
