#include "mesh_proxyT.inc"
#ifndef (V_0) #declare V_0 = texture { pigment { color rgb 1 } } #end
#include "mesh_proxy.inc"
object { mesh_proxy }

// The drawing's extents seen from the south-east, above
camera {
     location <6.44452017853916, 3.97110946357195, -3.20796403538519>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210301759027637 * image_width/image_height)))
     look_at <2.23665561937372, -0.236755095593485, 0.999900523780238>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-4.42770143206974, 18.364861234485, -10.018916740691> color rgb 1.3 }
light_source { <23.0963253922323, 7.03210846407743, 3.34403615469248> color rgb 0.5 shadowless }
