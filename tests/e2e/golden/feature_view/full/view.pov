#include "viewT.inc"
#include "view.inc"
object { view }

// The drawing's extents seen from the south-east, above
camera {
     location <135.960338169701, 27.7611492178125, 30.0899417119337>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.325393223572084, 0.272977675699652 * image_width/image_height)))
     look_at <111.083156277841, 2.88396732595268, 54.9671236037936>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <75.8665450219987, 101.524157080004, -3.51449424800229> color rgb 1.3 }
light_source { <222.029234803017, 41.3430782676722, 67.4476927558907> color rgb 0.5 shadowless }
