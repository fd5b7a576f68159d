#include "coloursT.inc"
#include "colours-blocks/BYBLK.inc"
#include "colours-blocks/ZERO.inc"
#include "colours.inc"
object { colours }

// The drawing's extents seen from the south-east, above
camera {
     location <17.3925219299563, 10.5918538777032, -8.68367904950837>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210312949376317 * image_width/image_height)))
     look_at <6.16983697756698, -0.630831074686054, 2.53900590288092>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-11.8666929381725, 49.6191226804927, -27.2714736082956> color rgb 1.3 }
light_source { <62.4991324398986, 18.9997108132995, 8.83323693776651> color rgb 0.5 shadowless }
