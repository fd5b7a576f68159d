#include "surfacesT.inc"
#include "surfaces-blocks/GRID.inc"
#include "surfaces.inc"
object { surfaces }

// The drawing's extents seen from the south-east, above
camera {
     location <22.5959620176275, 14.5542583884231, -11.1212558781634>
     right x*image_width/image_height
     angle degrees(2 * atan(max(0.363970234266202, 0.210281258641735 * image_width/image_height)))
     look_at <7.17213658955615, -0.869567039648239, 4.30256954990791>
}
background { color rgb <0.26, 0.29, 0.34> }
// A key light casting shadows and a softer fill light
light_source { <-16.225356350295, 64.9295895722714, -34.4577537433628> color rgb 1.3 }
light_source { <81.086773714827, 24.8622579049423, 12.7874193016474> color rgb 0.5 shadowless }
