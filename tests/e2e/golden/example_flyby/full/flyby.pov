#include "flybyT.inc"
#include "TREE.inc"
#include "GROVE.inc"
#include "flyby.inc"
object { flyby }

camera { RayXCam }
