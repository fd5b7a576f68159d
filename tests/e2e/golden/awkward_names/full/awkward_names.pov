#include "awkward_namesT.inc"
#ifndef (NoTable) #declare NoTable = texture { pigment { color rgb 1 } } #end
#ifndef (NoTable2) #declare NoTable2 = texture { pigment { color rgb 1 } } #end
#ifndef (Box) #declare Box = texture { pigment { color rgb 1 } } #end
#include "$Model_Space.inc"
#include "box.inc"
#include "My Block.inc"
#include "2ND.inc"
#include "V__2AU1.inc"
#include "Later.inc"
#include "pi.inc"
#include "V_K_C3_BCche.inc"
#include "awkward_names.inc"
object { V_my_20house }

// The drawing's extents seen from the south-east, above
camera {
     location <18.7308112899805, 17.9111879416135, -16.3505353689373>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.293297625712897, 0.272977675699652 * image_width/image_height)))
     look_at <1.98329975647008, 1.16367640810303, 0.396976164573115>
}
background { color rgb <0.26, 0.29, 0.34> }
