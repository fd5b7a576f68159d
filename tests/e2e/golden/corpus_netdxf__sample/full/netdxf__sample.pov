#include "netdxf__sampleT.inc"
#include "netdxf__sample-blocks/MyBlock.inc"
#include "netdxf__sample-blocks/_Small.inc"
#include "netdxf__sample-blocks/_ArchTick.inc"
#include "netdxf__sample.inc"
object { drawing }

// The drawing's extents seen from the south-east, above
camera {
     location <1472.21674922992, 827.851421276507, -1071.76941595484>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.239694007286713 * image_width/image_height)))
     look_at <593.270887076164, -51.094440877249, -192.823553801085>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-705.212657674577, 3614.89330764165, -2343.93598458499> color rgb 1.3 }
light_source { <4712.54787403515, 1384.18262467838, 286.394208226128> color rgb 0.5 shadowless }
