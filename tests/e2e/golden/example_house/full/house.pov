#include "houseT.inc"
#include "TREE.inc"
#include "GROVE.inc"
#include "house.inc"
object { house }

camera { RayXCam }
