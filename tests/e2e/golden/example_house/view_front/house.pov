#include "houseT.inc"
#include "house-blocks/TREE.inc"
#include "house-blocks/GROVE.inc"
#include "house.inc"
object { house }

// The drawing's extents seen from the south
camera {
     location <0, 2.7625, -53.2121612918193>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.0897034973201911 * image_width/image_height)))
     look_at <0, 2.7625, 0>
}
background { color rgb <0.26, 0.29, 0.34> }
