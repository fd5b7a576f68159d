#include "houseT.inc"
#include "house-blocks/TREE.inc"
#include "house-blocks/GROVE.inc"
#include "house.inc"
object { house }

camera { RayXCam }
