#include "flybyT.inc"
#include "flyby-blocks/TREE.inc"
#include "flyby-blocks/GROVE.inc"
#include "flyby.inc"
object { flyby }

camera { RayXCam }
