#include "awkward_namesT.inc"
#ifndef (NoTable) #declare NoTable = texture { pigment { color rgb 1 } } #end
#ifndef (NoTable2) #declare NoTable2 = texture { pigment { color rgb 1 } } #end
#ifndef (Box) #declare Box = texture { pigment { color rgb 1 } } #end
#include "awkward_names-blocks/$Model_Space.inc"
#include "awkward_names-blocks/box.inc"
#include "awkward_names-blocks/My Block.inc"
#include "awkward_names-blocks/2ND.inc"
#include "awkward_names-blocks/V__2AU1.inc"
#include "awkward_names-blocks/Later.inc"
#include "awkward_names-blocks/pi.inc"
#include "awkward_names-blocks/V_K_C3_BCche.inc"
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
