#include "assimp__wusonT.inc"
#ifndef (Meshes) #declare Meshes = texture { pigment { color rgb 1 } } #end
#ifndef (V_1) #declare V_1 = texture { pigment { color rgb 1 } } #end
#include "assimp__wuson-blocks/Mesh.inc"
#include "assimp__wuson.inc"
object { drawing }

// The drawing's extents seen from the south-east, above
camera {
     location <4.78161087717254, 4.85797797566956, -4.0522112489936>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.145400532442292, 0.272977675699652 * image_width/image_height)))
     look_at <-0.0347699901060254, 0.0415971083909973, 0.764169618284972>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-5.314175636014, 15.18335896004, -8.35267287602399> color rgb 1.3 }
light_source { <17.4416281766723, 5.81387605889076, 2.69530118629692> color rgb 0.5 shadowless }
