#declare RayXWireRadius = 0.052402616130348;
#include "ezdxf__insert_bricscad_level_1T.inc"
#include "ezdxf__insert_bricscad_level_1-blocks/arrows.inc"
#include "ezdxf__insert_bricscad_level_1-blocks/arrows_lv1.inc"
#include "ezdxf__insert_bricscad_level_1.inc"
object { drawing }

// The drawing's extents seen from the south-east, above
camera {
     location <28.189637051348, 19.1872799339668, -7.78137699022273>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210281074971842 * image_width/image_height)))
     look_at <7.85622442241508, -1.14613269496616, 12.5520356387102>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-23.2074915554872, 86.0767009984978, -38.8847228938504> color rgb 1.3 }
light_source { <105.798516003193, 32.9597207364019, 23.7478712840489> color rgb 0.5 shadowless }
