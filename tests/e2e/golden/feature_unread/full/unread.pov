#include "unreadT.inc"
#include "unread.inc"
object { unread }

// The drawing's extents seen from the south-east, above
camera {
     location <3.88313823666996, 2.6461207235132, -1.88313823666996>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210338689966913 * image_width/image_height)))
     look_at <1.07900583771892, -0.158011675437835, 0.920994162281082>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-3.06523532897329, 11.6149580827808, -5.96897484966849> color rgb 1.3 }
light_source { <14.3424876998998, 4.44749589996661, 2.4824986333222> color rgb 0.5 shadowless }
