#include "ezdxf_R2018_AC1032T.inc"
#include "ezdxf_R2018_AC1032-blocks/PILLAR.inc"
#include "ezdxf_R2018_AC1032-blocks/PARAMS.inc"
#include "ezdxf_R2018_AC1032.inc"
object { drawing }

// The drawing's extents seen from the south-east, above
camera {
     location <27.811848869059, 28.3823576181962, -19.2942284881532>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.280401600776477, 0.272977675699652 * image_width/image_height)))
     look_at <3.67953932757154, 4.25004807670881, 4.83808105333424>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-26.2089033163121, 88.7154561921664, -45.2292737152998> color rgb 1.3 }
light_source { <99.2582283119487, 37.0555739870009, 15.6851913290003> color rgb 0.5 shadowless }
